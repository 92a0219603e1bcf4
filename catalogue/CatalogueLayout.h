#pragma once

#include "Dbf.h"

#include <QList>
#include <QString>

// The 61 fields of the catalogue table "ZANDOKAT.dbf" in the order of the table definition, with the
// widths the catalogue builder writes (the trainer binds them by name and type).
inline QList<TDbfColumn> CatalogueColumns()
{
    QList<TDbfColumn> c;
    auto add = [&c](const QString& Name, char Type, int Length) {
        TDbfColumn col;
        col.Name = Name;
        col.Type = Type;
        col.Length = Length;
        c.append(col);
    };
    auto name = [](const char* Text) { return QString::fromLatin1(Text); };
    add(name("FRAGE"), 'M', 10);
    add(name("BEREICH"), 'C', 200);
    add(name("ANTWORT"), 'M', 10);
    for (int i = 1; i <= 5; ++i)
        add(name("SW") + QString::number(i), 'C', 80);
    add(name("LOESUNG"), 'M', 10);
    add(name("LOESUNG2"), 'M', 10);
    add(name("LOESUNG3"), 'M', 10);
    add(name("LOESUNG4"), 'M', 10);
    add(name("F1"), 'N', 2);
    add(name("F2"), 'N', 4);
    add(name("RICHTIGF"), 'L', 1);
    add(name("DATE"), 'D', 8);
    add(name("NICHTBEI"), 'C', 80);
    add(name("NICHTKURZ"), 'L', 1);
    add(name("BEREICHID"), 'N', 2);
    add(name("FRNR"), 'N', 6);
    for (int i = 1; i <= 20; ++i)
        add(name("BOGEN") + QString::number(i), 'N', 2);
    for (int i = 1; i <= 20; ++i)
        add(name("NORMBO") + QString::number(i), 'N', 2);
    add(name("PUNKTE"), 'N', 2);
    return c;
}
