#include "KURL2.h"

#include "DesktopOpener.h"
#include "Fonts.h"
#include "SysColors.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

bool IsPlainMailAddress(const QString& Text)
{
    // Only a bare address: no blanks, no "?" or "&" that would add header fields or attachments.
    const QRegularExpression mail(
        QString::fromUtf8("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return mail.match(Text).hasMatch();
}

bool IsHostStart(const QString& Text)
{
    // "www.x.de" or "x.de/pfad": a host name with a dot before any path.
    const QRegularExpression host(
        QString::fromUtf8("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(:[0-9]+)?([/?#][^\\s]*)?$"));
    return host.match(Text).hasMatch();
}

} // namespace

TKURL2::TKURL2(QWidget* Parent)
    : QWidget(Parent)
{
    resize(width(), 13);
    FLabel = new QLabel(this);
    FLabel->setVisible(true);
    QPalette pal = FLabel->palette();
    pal.setColor(QPalette::WindowText, clBlue());
    FLabel->setPalette(pal);
    // The class library's default font, whatever the form's font: the control is 13 pixels high, and a
    // larger font taken from the parent would be cut off.
    QFont f = MakeFont(QString::fromLatin1("MS Sans Serif"), -11, false, false, true);
    f.setResolveMask(QFont::AllPropertiesResolved);
    FLabel->setFont(f);
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setContentsMargins(0, 0, 0, 0);
    FLabel->setMargin(0);
    FLabel->setIndent(0);
    FLabel->installEventFilter(this);
    setURLorEMAIL(QString::fromUtf8("www.morvane.de"));
}

TKURL2::~TKURL2()
{
    FLabel->removeEventFilter(this);
    delete FLabel;
}

QString TKURL2::URLorEMAIL() const
{
    return FLabel->text();
}

void TKURL2::setURLorEMAIL(const QString& Value)
{
    FLabel->setText(Value);
    const QSize s = FLabel->sizeHint();
    FLabel->setGeometry(0, 0, s.width(), s.height());
    resize(s.width(), height());
}

QUrl TKURL2::LinkTarget(const QString& Text, LinkType Kind)
{
    const QString text = Text.trimmed();
    if (Kind == ltEMAIL) {
        if (!IsPlainMailAddress(text))
            return {};
        return QUrl(QString::fromUtf8("mailto:") + text, QUrl::StrictMode);
    }
    QUrl url;
    const qsizetype schemeEnd = text.indexOf(QString::fromUtf8("://"));
    if (schemeEnd < 0) {
        if (!IsHostStart(text))
            return {};
        url = QUrl(QString::fromUtf8("http://") + text, QUrl::StrictMode);
    } else {
        url = QUrl(text, QUrl::StrictMode);
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QString::fromUtf8("http") && scheme != QString::fromUtf8("https")))
        return {};
    return url;
}

void TKURL2::OpenLink()
{
    const QUrl target = LinkTarget(FLabel->text(), FChoose);
    // A text that is no web or mail address is not handed on as something else.
    if (target.isEmpty())
        return;
    DesktopOpener().Open(target);
}

bool TKURL2::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FLabel)
        return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::ToolTip:
        // Without ShowHint the label shows no hint; with it, the control's hint shows through.
        return !FShowHint;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
            FPressed = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(Event);
        if (e->button() == Qt::LeftButton && FPressed) {
            FPressed = false;
            if (FLabel->rect().contains(e->position().toPoint()))
                OpenLink();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}
