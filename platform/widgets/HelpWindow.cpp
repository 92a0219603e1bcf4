#include "HelpWindow.h"

#include "DesktopOpener.h"
#include "Paths.h"
#include "WindowFrame.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// The browser of the help window: every resource of a page comes through loadResource, which reads only
// regular files of the page's folder and no more of them than their bounds.
class THelpBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // The page about to be shown, read by the window; loadResource hands it out for the page's address.
    QString FPage;
    QString FPageText;
    bool FPlain = false;

    QVariant loadResource(int Type, const QUrl& Name) override;
};

namespace {

// Up to Limit + 1 bytes of Path when it is a regular file in Folder (links resolved); empty otherwise.
// The one byte more tells a file over the bound from one at it.
bool ReadBounded(const QString& Folder, const QString& Path, qint64 Limit, QByteArray& Bytes)
{
    Bytes.clear();
    const QFileInfo info(Path);
    const QString real = info.canonicalFilePath();
    const QString folder = QFileInfo(Folder).canonicalFilePath();
    if (real.isEmpty() || folder.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
        return false;
    return ReadRegularFile(real, Limit, Bytes) == TFileRead::Read;
}

QString DecodeHtml(const QByteArray& Bytes)
{
    const auto encoding = QStringConverter::encodingForHtml(Bytes).value_or(QStringConverter::Utf8);
    return QStringDecoder(encoding).decode(Bytes);
}

bool IsNestingTag(QByteArrayView Name)
{
    static const char* const Tags[] = {"table", "ul", "ol", "dl", "blockquote", "div"};
    for (const char* t : Tags)
        if (Name.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int HtmlNestingDepth(const QByteArray& Html)
{
    int depth = 0;
    int deepest = 0;
    qsizetype i = 0;
    const qsizetype n = Html.size();
    while (i < n) {
        if (Html[i] != '<') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < n && Html[j] == '/';
        if (closing)
            ++j;
        const qsizetype start = j;
        while (j < n && QChar::isLetterOrNumber(uchar(Html[j])))
            ++j;
        if (j > start && IsNestingTag(QByteArrayView(Html).sliced(start, j - start))) {
            depth += closing ? -1 : 1;
            depth = qMax(depth, 0);
            deepest = qMax(deepest, depth);
        }
        i = j;
    }
    return deepest;
}

QString HtmlPlainText(const QString& Html)
{
    QString out;
    out.reserve(Html.size());
    qsizetype i = 0;
    const qsizetype n = Html.size();
    bool skipping = false; // inside <head>, <script> or <style>
    while (i < n) {
        const QChar c = Html[i];
        if (c == QLatin1Char('<')) {
            qsizetype end = Html.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                end = n - 1;
            const QStringView tag = QStringView(Html).mid(i + 1, end - i - 1).trimmed();
            const bool closing = tag.startsWith(QLatin1Char('/'));
            const QStringView name = tag.mid(closing ? 1 : 0).split(QLatin1Char(' ')).front();
            if (name.compare(QLatin1String("head"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
                skipping = !closing;
            else if (!skipping
                     && (name.compare(QLatin1String("br"), Qt::CaseInsensitive) == 0
                         || name.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0
                         || name.compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0
                         || name.compare(QLatin1String("li"), Qt::CaseInsensitive) == 0
                         || (name.size() == 2 && name[0].toLower() == QLatin1Char('h') && name[1].isDigit()))
                     && !out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            i = end + 1;
            continue;
        }
        if (skipping) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semi = Html.indexOf(QLatin1Char(';'), i);
            if (semi > i && semi - i <= 8) {
                const QStringView entity = QStringView(Html).mid(i + 1, semi - i - 1);
                QChar decoded;
                if (entity == QLatin1String("amp"))
                    decoded = QLatin1Char('&');
                else if (entity == QLatin1String("lt"))
                    decoded = QLatin1Char('<');
                else if (entity == QLatin1String("gt"))
                    decoded = QLatin1Char('>');
                else if (entity == QLatin1String("quot"))
                    decoded = QLatin1Char('"');
                else if (entity == QLatin1String("nbsp"))
                    decoded = QLatin1Char(' ');
                else if (entity.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = entity.mid(1).toUInt(&ok);
                    if (ok && code > 0 && code < 0xD800)
                        decoded = QChar(char16_t(code));
                }
                if (!decoded.isNull()) {
                    out += decoded;
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += c == QLatin1Char('\r') || c == QLatin1Char('\t') ? QLatin1Char(' ') : c;
        ++i;
    }
    return out;
}

QVariant THelpBrowser::loadResource(int Type, const QUrl& Name)
{
    // A refusal is an empty value, never a null one: for a null one the document would read the file itself.
    const QVariant refused = Type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant(QByteArray());
    const QUrl page = QUrl::fromLocalFile(FPage);
    const QUrl url = page.resolved(Name);
    if (!url.isLocalFile())
        return refused;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (path == FPage && Type == QTextDocument::HtmlResource)
        return FPageText;
    const QString folder = QFileInfo(FPage).absolutePath();
    QByteArray bytes;
    if (Type == QTextDocument::ImageResource) {
        if (!ReadBounded(folder, path, MaxHelpPictureSize, bytes) || bytes.size() > MaxHelpPictureSize)
            return refused;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > MaxHelpPicturePixels)
            return refused;
        return QVariant(reader.read());
    }
    // Style sheets and the like: text of the folder within the page's bound.
    if (!ReadBounded(folder, path, MaxHelpPageSize, bytes) || bytes.size() > MaxHelpPageSize)
        return refused;
    return bytes;
}

namespace {

const QSize DesignSize(760, 620);

} // namespace

THelpWindow::THelpWindow(QWidget* Parent) : QWidget(Parent, Qt::Window), FBrowser(new THelpBrowser(this))
{
    setObjectName(QString::fromLatin1("HelpWindow"));
    setWindowTitle(QString::fromLatin1("Hilfe"));
    // A help window left open must not keep the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FBrowser->setObjectName(QString::fromLatin1("HelpBrowser"));
    FBrowser->setReadOnly(true);
    FBrowser->setOpenLinks(false);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    resize(DesignSize);
    (new TWorkAreaFit(this))->PlaceUnframed();
}

void THelpWindow::ShowPage(const QString& File, const QString& Anchor)
{
    FFile = QFileInfo(File).absoluteFilePath();
    QUrl url = QUrl::fromLocalFile(FFile);
    QByteArray bytes;
    ReadBounded(QFileInfo(FFile).absolutePath(), FFile, MaxHelpPageSize, bytes);
    const bool tooLarge = bytes.size() > MaxHelpPageSize;
    FBrowser->FPage = FFile;
    FBrowser->FPlain = tooLarge || HtmlNestingDepth(bytes) > MaxHelpNesting;
    if (tooLarge)
        bytes.truncate(MaxHelpPageSize);
    // The plain text goes in as paragraphs of text only: nothing in it nests or is fetched.
    FBrowser->FPageText = FBrowser->FPlain ? Qt::convertFromPlainText(HtmlPlainText(DecodeHtml(bytes)))
                                           : DecodeHtml(bytes);
    FBrowser->setSource(url, QTextDocument::HtmlResource);
    FBrowser->verticalScrollBar()->setValue(0);
    if (!Anchor.isEmpty())
        FBrowser->scrollToAnchor(Anchor);
    if (!FBrowser->documentTitle().isEmpty())
        setWindowTitle(FBrowser->documentTitle());
}

QTextBrowser* THelpWindow::Browser() const
{
    return FBrowser;
}

bool THelpWindow::ShowsPlainText() const
{
    return FBrowser->FPlain;
}

void THelpWindow::LinkClicked(const QUrl& Url)
{
    const QUrl target = FBrowser->source().resolved(Url);
    if (!target.isLocalFile()) {
        DesktopOpener().Open(target);
        return;
    }
    const QString path = QFileInfo(target.toLocalFile()).absoluteFilePath();
    if (path == FFile) {
        FBrowser->scrollToAnchor(target.fragment());
        return;
    }
    // Other pages are shown only from the help folder itself; anything else is left alone.
    const QString folder = QFileInfo(FFile).absolutePath() + QLatin1Char('/');
    const QFileInfo page(path);
    if (path.startsWith(folder) && page.isFile()
        && (page.suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0
            || page.suffix().compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0))
        ShowPage(path, target.fragment());
}

void THelpWindow::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}
