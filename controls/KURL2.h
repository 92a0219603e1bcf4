#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

// A clickable link: blue underlined text that opens a web address in the user's browser or starts a
// mail to an address in the user's mail program. The control is as wide as its text.
class TKURL2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString URLorEMAIL READ URLorEMAIL WRITE setURLorEMAIL)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(LinkType Choose READ Choose WRITE setChoose)

public:
    enum LinkType { ltURL, ltEMAIL };
    Q_ENUM(LinkType)

    explicit TKURL2(QWidget* Parent = nullptr);
    ~TKURL2() override;

    QString URLorEMAIL() const;
    // Sets the text and makes the control as wide as the text.
    void setURLorEMAIL(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    void setShowHint(bool Value) { FShowHint = Value; }
    LinkType Choose() const { return FChoose; }
    void setChoose(LinkType Value) { FChoose = Value; }

    QLabel* Label() const { return FLabel; }

    // What a click hands to the desktop: an http(s) address for ltURL ("www.x.de" gets "http://"),
    // "mailto:" + a plain mail address for ltEMAIL. Anything else (file paths, other schemes, mail
    // addresses carrying header fields) gives an empty URL and nothing is opened.
    static QUrl LinkTarget(const QString& Text, LinkType Kind);

    // The inner label's click: opens the link through the desktop's opener.
    void OpenLink();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLabel* FLabel = nullptr;
    LinkType FChoose = ltURL;
    bool FShowHint = true;
    bool FPressed = false;
};
