#include "HelpWindow.h"

#include "DesktopOpener.h"
#include "Paths.h"
#include "WindowFrame.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <vector>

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

    // Starts the bounds of a page's resources afresh.
    void ResetResources();
    QVariant loadResource(int Type, const QUrl& Name) override;

private:
    QImage Picture(const QString& Path);

    // Pictures read for the page, by their real path: a picture named in several spellings is read and
    // held once. A refused one is kept as a null image.
    QHash<QString, QImage> FPictures;
    qint64 FPixelsLeft = MaxHelpPagePixels;
    qint64 FTextLeft = MaxHelpPageSize;
};

namespace {

// The real path of Path when it is a regular file in Folder (links resolved); empty otherwise.
QString FolderFile(const QString& Folder, const QString& Path)
{
    const QString real = QFileInfo(Path).canonicalFilePath();
    const QString folder = QFileInfo(Folder).canonicalFilePath();
    if (real.isEmpty() || folder.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
        return QString();
    const QFileInfo target(real);
    if (!target.isFile() || target.isSymLink())
        return QString();
    return real;
}

// Up to Limit + 1 bytes of the file Real (a path FolderFile gave); false when it cannot be read.
// The one byte more tells a file over the bound from one at it.
bool ReadBounded(const QString& Real, qint64 Limit, QByteArray& Bytes)
{
    Bytes.clear();
    return !Real.isEmpty() && ReadRegularFile(Real, Limit, Bytes) == TFileRead::Read;
}

// What a refused picture shows: Qt's mark for a missing picture. It must not be a null image: for a
// null one the document loads the file by the name the page gives, past every bound of the window.
QImage RefusedPicture()
{
    static const QImage mark = [] {
        QImage image(QString::fromLatin1(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }();
    return mark;
}

QString DecodeHtml(const QByteArray& Bytes)
{
    const auto encoding = QStringConverter::encodingForHtml(Bytes).value_or(QStringConverter::Utf8);
    return QStringDecoder(encoding).decode(Bytes);
}

bool IsOneOf(QByteArrayView Name, std::initializer_list<const char*> Names)
{
    for (const char* n : Names)
        if (Name == QByteArrayView(n))
            return true;
    return false;
}

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f';
}

// Elements that hold nothing: they never open a level.
bool IsVoidElement(QByteArrayView Name)
{
    return IsOneOf(Name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                          "source", "track", "wbr"});
}

// Elements inside a line of text: a run of characters goes on through them.
bool IsInlineElement(QByteArrayView Name)
{
    return IsOneOf(Name, {"a", "abbr", "b", "big", "cite", "code", "del", "dfn", "em", "font", "i", "img", "ins",
                          "kbd", "nobr", "q", "s", "samp", "small", "span", "strike", "strong", "sub", "sup", "tt",
                          "u", "var"});
}

// The open elements as Qt's HTML reader keeps them: a paragraph or list item closes one of its kind
// directly around it, a table row or cell goes into its table or row, and an end tag closes up to its
// element (an end tag without one is ignored).
class TOpenElements
{
public:
    int Depth() const { return int(FNames.size()); }
    int Tables() const { return FTables; }

    void Open(const QByteArray& Name)
    {
        if ((Name == "p" || Name == "li") && !FNames.empty() && FNames.back() == Name)
            Pop();
        else if (Name == "tr")
            PopTo({"table", "thead", "tbody", "tfoot"});
        else if (Name == "td" || Name == "th")
            PopTo({"tr"});
        else if (IsOneOf(Name, {"thead", "tbody", "tfoot", "caption"}))
            PopTo({"table"});
        else if (Name == "dt")
            PopTo({"dl"});
        else if (Name == "dd")
            PopTo({"dt", "dl"});
        FNames.push_back(Name);
        FTables += Name == "table";
    }

    void Close(const QByteArray& Name)
    {
        const auto it = std::find(FNames.rbegin(), FNames.rend(), Name);
        if (it == FNames.rend())
            return;
        while (FNames.back() != Name)
            Pop();
        Pop();
    }

private:
    void Pop()
    {
        FTables -= FNames.back() == "table";
        FNames.pop_back();
    }

    // Closes what is open inside the innermost of Parents; without one, closes everything.
    void PopTo(std::initializer_list<const char*> Parents)
    {
        while (!FNames.empty() && !IsOneOf(FNames.back(), Parents))
            Pop();
    }

    std::vector<QByteArray> FNames;
    int FTables = 0;
};

} // namespace

THtmlMeasure MeasureHtml(const QByteArray& Html)
{
    THtmlMeasure m;
    TOpenElements open;
    const QByteArrayView h(Html);
    int run = 0;
    qsizetype i = 0;
    const qsizetype n = Html.size();
    const auto endRun = [&] {
        m.LongestRun = qMax(m.LongestRun, run);
        run = 0;
    };
    while (i < n && HtmlFitsLayout(m)) {
        const char c = Html[i];
        if (c != '<') {
            if (IsSpace(c))
                endRun();
            else
                ++run;
            m.Weight += qint64(1) << open.Tables();
            ++i;
            continue;
        }
        if (h.sliced(i).startsWith("<!--")) {
            const qsizetype end = Html.indexOf("-->", i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < n && Html[j] == '/';
        if (closing)
            ++j;
        const qsizetype start = j;
        while (j < n && QChar::isLetterOrNumber(uchar(Html[j])))
            ++j;
        if (j == start && !(j < n && (Html[j] == '!' || Html[j] == '?'))) {
            // A '<' that opens no tag is text.
            ++run;
            m.Weight += qint64(1) << open.Tables();
            ++i;
            continue;
        }
        const QByteArray name = h.sliced(start, j - start).toByteArray().toLower();
        qsizetype end = Html.indexOf('>', j);
        if (end < 0)
            end = n - 1;
        const bool selfClosed = end > j && Html[end - 1] == '/';
        i = end + 1;
        if (name.isEmpty())
            continue;
        if (!IsInlineElement(name))
            endRun();
        if (closing) {
            open.Close(name);
            continue;
        }
        m.Weight += qint64(HelpElementWeight) << open.Tables();
        if (!IsVoidElement(name) && !selfClosed) {
            open.Open(name);
            m.Nesting = qMax(m.Nesting, open.Depth());
            m.TableNesting = qMax(m.TableNesting, open.Tables());
        }
        // A style sheet or script is no text of the page.
        if ((name == "style" || name == "script") && !selfClosed) {
            const QByteArray endTag = "</" + name;
            qsizetype k = i;
            while (k < n
                   && !(Html[k] == '<'
                        && h.sliced(k, qMin<qsizetype>(n - k, endTag.size())).compare(endTag, Qt::CaseInsensitive) == 0))
                ++k;
            i = k;
        }
    }
    endRun();
    return m;
}

bool HtmlFitsLayout(const THtmlMeasure& Measure)
{
    return Measure.Nesting <= MaxHelpNesting && Measure.TableNesting <= MaxHelpTableNesting
           && Measure.LongestRun <= MaxHelpRunLength && Measure.Weight <= MaxHelpLayoutWeight;
}

QString HtmlPlainText(const QString& Html)
{
    QString out;
    out.reserve(Html.size());
    qsizetype i = 0;
    const qsizetype n = Html.size();
    bool skipping = false; // inside <head>, <script> or <style>
    // Characters since the last space or line break: a run too long for the layout is broken.
    int run = 0;
    const auto append = [&](QChar C) {
        if (C.isSpace()) {
            run = 0;
        } else if (++run > MaxHelpRunLength) {
            out += QLatin1Char('\n');
            run = 1;
        }
        out += C;
    };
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
                append(QLatin1Char('\n'));
            i = end + 1;
            continue;
        }
        if (skipping) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // An entity is short: the look for its ';' goes no further, so that a page of '&' stays linear.
            const qsizetype found = QStringView(Html).mid(i, 9).indexOf(QLatin1Char(';'));
            const qsizetype semi = found < 0 ? -1 : i + found;
            if (semi > i) {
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
                    append(decoded);
                    i = semi + 1;
                    continue;
                }
            }
        }
        append(c == QLatin1Char('\r') || c == QLatin1Char('\t') ? QLatin1Char(' ') : c);
        ++i;
    }
    return out;
}

void THelpBrowser::ResetResources()
{
    FPictures.clear();
    FPixelsLeft = MaxHelpPagePixels;
    FTextLeft = MaxHelpPageSize;
}

QVariant THelpBrowser::loadResource(int Type, const QUrl& Name)
{
    const QUrl url = QUrl::fromLocalFile(FPage).resolved(Name);
    const QString path = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : QString();
    if (Type == QTextDocument::ImageResource)
        return Picture(path);
    if (!path.isEmpty() && path == FPage)
        return FPageText;
    // Style sheets and the like: text of the folder, all of them together within a page's bound. A
    // refusal is an empty value, never a null one: for a null one the document would read the file itself.
    QByteArray bytes;
    if (path.isEmpty() || !ReadBounded(FolderFile(QFileInfo(FPage).absolutePath(), path), FTextLeft, bytes)
        || bytes.size() > FTextLeft)
        return QByteArray();
    FTextLeft -= bytes.size();
    return bytes;
}

QImage THelpBrowser::Picture(const QString& Path)
{
    const QString real = Path.isEmpty() ? QString() : FolderFile(QFileInfo(FPage).absolutePath(), Path);
    if (real.isEmpty())
        return RefusedPicture();
    auto known = FPictures.constFind(real);
    if (known == FPictures.constEnd()) {
        QImage image;
        QByteArray bytes;
        if (ReadBounded(real, MaxHelpPictureSize, bytes) && bytes.size() <= MaxHelpPictureSize) {
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer);
            const QSize size = reader.size();
            const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
            if (pixels > 0 && pixels <= MaxHelpPicturePixels && pixels <= FPixelsLeft) {
                image = reader.read();
                if (!image.isNull())
                    FPixelsLeft -= qint64(image.width()) * image.height();
            }
        }
        known = FPictures.insert(real, image);
    }
    return known->isNull() ? RefusedPicture() : *known;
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
    ReadBounded(FolderFile(QFileInfo(FFile).absolutePath(), FFile), MaxHelpPageSize, bytes);
    const bool tooLarge = bytes.size() > MaxHelpPageSize;
    FBrowser->FPage = FFile;
    FBrowser->FPlain = tooLarge || !HtmlFitsLayout(MeasureHtml(bytes));
    if (tooLarge)
        bytes.truncate(MaxHelpPageSize);
    FBrowser->FPageText = FBrowser->FPlain ? HtmlPlainText(DecodeHtml(bytes)) : DecodeHtml(bytes);
    FBrowser->ResetResources();
    // The plain text goes in as text, not as HTML: nothing in it nests or is fetched, and its spaces stay
    // places where a line may break.
    FBrowser->setSource(url, FBrowser->FPlain ? QTextDocument::UserResource : QTextDocument::HtmlResource);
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
