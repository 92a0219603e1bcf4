/*
 * Builds test catalogue data on disk. WriteFixtureTable turns each TFixtureQuestion into one row
 * of the catalogue table, making up the question and answer texts from the question number.
 * WriteFixtureArchive packs named files into a zip whose entries are encrypted with the
 * traditional PKWARE scheme. MakeFixtureDataFolder chains the two in a temporary "work" folder,
 * adds two minimal RTF documents, and writes the archive as ZANDOKATDemo.MDB in DataDir. It then
 * deletes the work folder.
 */
#pragma once

#include "ArchivePassword.h"
#include "CatalogueLayout.h"
#include "Dbf.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <zip.h>

#include <vector>

// One question of a test catalogue; a null QVariant leaves the field empty in the table.
struct TFixtureQuestion
{
    // A null Frnr reads as 0 through toInt, so the question text becomes "Frage 0".
    QVariant Frnr;
    QVariant Punkte = 1;
    QVariant F1 = 1;
    QVariant NichtKurz = false;
    QVariant Bereich = QString::fromLatin1("Sprechfunk");
    // Sheet memberships BOGEN1..BOGEN12; unset ones are 0.
    QList<QPair<int, QVariant>> Bogen;
};

// Writes the catalogue table with its memo file into Folder.
inline bool WriteFixtureTable(const std::vector<TFixtureQuestion>& Questions, const QString& Folder)
{
    const QList<TDbfColumn> columns = CatalogueColumns();
    TDbfWriter writer(columns);
    for (const TFixtureQuestion& q : Questions) {
        QList<QVariant> values;
        // Columns are filled by name, in the order CatalogueColumns gives. A column no branch
        // names gets a null value. Example: column "LOESUNG3" with Frnr 12 becomes "Antwort 3 12".
        for (const TDbfColumn& c : columns) {
            const QString n = c.Name;
            QVariant v;
            if (n == QLatin1String("FRAGE"))
                v = QString::fromLatin1("Frage %1").arg(q.Frnr.toInt());
            else if (n.startsWith(QLatin1String("LOESUNG")))
                v = QString::fromLatin1("Antwort %1 %2").arg(n.mid(7)).arg(q.Frnr.toInt());
            else if (n == QLatin1String("BEREICH"))
                v = q.Bereich;
            else if (n == QLatin1String("F1"))
                v = q.F1;
            else if (n == QLatin1String("NICHTKURZ"))
                v = q.NichtKurz;
            else if (n == QLatin1String("FRNR"))
                v = q.Frnr;
            else if (n == QLatin1String("PUNKTE"))
                v = q.Punkte;
            else if (n.startsWith(QLatin1String("BOGEN"))) {
                // "BOGEN7" gives sheet 7. When several pairs name the same sheet, the last one
                // wins.
                const int sheet = n.mid(5).toInt();
                v = 0;
                for (const auto& b : q.Bogen)
                    if (b.first == sheet)
                        v = b.second;
            }
            values.append(v);
        }
        // The first record that cannot be appended stops the whole table.
        if (!writer.AppendRecord(values))
            return false;
    }
    return writer.WriteFiles(QDir(Folder).filePath(QString::fromLatin1("ZANDOKAT.dbf")),
                             QDir(Folder).filePath(QString::fromLatin1("ZANDOKAT.DBT")));
}

// Packs the given files of Folder into a password-protected archive, as the catalogue builder does.
inline bool WriteFixtureArchive(const QString& Folder, const QStringList& Names, const QString& Archive,
                                const char* Password = ArchivePassword())
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(Archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip)
        return false;
    // zip_source_buffer does not copy the data, and the archive is written at zip_close. Each
    // file's bytes are therefore kept in this vector, which is reserved so that it does not grow
    // while earlier buffers are in use.
    std::vector<QByteArray> data;
    data.reserve(size_t(Names.size()));
    for (const QString& name : Names) {
        QFile f(QDir(Folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            // zip_discard drops the unfinished archive without writing it.
            zip_discard(zip);
            return false;
        }
        data.push_back(f.readAll());
        zip_source_t* source = zip_source_buffer(zip, data.back().constData(), zip_uint64_t(data.back().size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, Password) != 0) {
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// A data folder holding the catalogue archive of these questions, with the two documents beside the
// table ("UBIvoll.rvf", "UBIvollA.rvf").
inline bool MakeFixtureDataFolder(const std::vector<TFixtureQuestion>& Questions, const QString& DataDir)
{
    const QString work = DataDir + QLatin1String("/work");
    if (!QDir().mkpath(work) || !WriteFixtureTable(Questions, work))
        return false;
    for (const char* doc : {"UBIvoll.rvf", "UBIvollA.rvf"}) {
        QFile f(QDir(work).filePath(QString::fromLatin1(doc)));
        if (!f.open(QIODevice::WriteOnly) || f.write("{\\rtf1 }") < 0)
            return false;
    }
    const bool ok = WriteFixtureArchive(work,
                                        {QString::fromLatin1("ZANDOKAT.dbf"), QString::fromLatin1("ZANDOKAT.DBT"),
                                         QString::fromLatin1("UBIvoll.rvf"), QString::fromLatin1("UBIvollA.rvf")},
                                        DataDir + QLatin1String("/ZANDOKATDemo.MDB"));
    // The work folder is removed whether or not the archive was written.
    QDir(work).removeRecursively();
    return ok;
}
