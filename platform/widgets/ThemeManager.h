#pragma once

#include <QFlags>
#include <QObject>

// Stands in for the component that drew a form's controls in the desktop's visual style. Qt's own style
// already does that here, so it only keeps the options a form gives it and draws nothing.
class TThemeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TThemeOptions Options READ Options WRITE setOptions)

public:
    enum TThemeOption {
        toAllowNonClientArea = 0x01,
        toAllowControls = 0x02,
        toSubclassPanel = 0x04,
        toSubclassSpeedButtons = 0x08,
        toSubclassWinControl = 0x10,
        toResetMouseCapture = 0x20,
        toSetTransparency = 0x40,
    };
    Q_DECLARE_FLAGS(TThemeOptions, TThemeOption)
    Q_FLAG(TThemeOptions)

    explicit TThemeManager(QObject* Owner = nullptr);

    TThemeOptions Options() const { return FOptions; }
    void setOptions(TThemeOptions Value) { FOptions = Value; }

private:
    TThemeOptions FOptions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TThemeManager::TThemeOptions)
