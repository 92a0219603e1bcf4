/*
 * Answers Windows version questions through a replaceable TVersionQuery. The default,
 * TSystemVersionQuery, fills the record from the running kernel with platform id 0, so with it
 * IsThemedWindows is false and GetWindowsName returns "Unbekannt". QueryVersion zeroes the record
 * and sets its size before each call, and GetOSVersionInfo tries the extended size first, then the
 * plain one. GetWindowsName maps the platform id and version numbers to a display name; for 5.2 it
 * also uses the R2 system metric, the product type and the suite mask.
 */
#include "MV_WinInfo.h"

#include "Seam.h"

#include <QStringList>
#include <QSysInfo>

#include <cstring>

namespace {

// This system is no Windows: platform id 0, the kernel's version numbers.
class TSystemVersionQuery : public TVersionQuery
{
public:
    bool GetVersionEx(TOSVersionInfoEx& Info) override
    {
        // Only the two record sizes from the header are accepted; any other size is refused, as a
        // system would refuse it.
        if (Info.Size != OSVersionInfoSize && Info.Size != OSVersionInfoExSize)
            return false;
        const QStringList parts = QSysInfo::kernelVersion().split(QChar(u'.'));
        // A missing part, or one that starts with a non-digit, yields 0; "6.1.0-13-amd64" gives 6,
        // 1 and 0.
        auto number = [&parts](int I) {
            if (I >= parts.size())
                return 0u;
            // "6.1.0-13-amd64": the leading digits of each part.
            QString digits;
            for (QChar c : parts.at(I)) {
                if (!c.isDigit())
                    break;
                digits.append(c);
            }
            return digits.toUInt();
        };
        Info.MajorVersion = number(0);
        Info.MinorVersion = number(1);
        Info.BuildNumber = number(2);
        Info.PlatformId = 0;
        return true;
    }

    int GetSystemMetrics(int) override { return 0; }
};

TSeam<TVersionQuery, TSystemVersionQuery> FQuery;

bool QueryVersion(TOSVersionInfoEx& Info, quint32 Size)
{
    // Resetting first leaves every field the answer does not fill at zero, so a plain record reads
    // as product type 0, not a workstation.
    Info = TOSVersionInfoEx();
    Info.Size = Size;
    return VersionQuery().GetVersionEx(Info);
}

} // namespace

TVersionQuery& VersionQuery()
{
    return FQuery.Current();
}

void setVersionQuery(TVersionQuery* Query)
{
    FQuery.Install(Query);
}

bool IsThemedWindows()
{
    TOSVersionInfoEx info;
    if (!QueryVersion(info, OSVersionInfoSize))
        return false;
    if (info.PlatformId != 2)
        return false;
    // 5.1 and 5.2 count but 5.0 does not; 6.0 through 6.x count, while 10.0 does not.
    return (info.MajorVersion == 5 && info.MinorVersion >= 1) || info.MajorVersion == 6;
}

bool GetOSVersionInfo(TOSVersionInfoEx& Info)
{
    if (QueryVersion(Info, OSVersionInfoExSize))
        return true;
    if (QueryVersion(Info, OSVersionInfoSize))
        return true;
    Info.Size = 0;
    return false;
}

QString GetWindowsName()
{
    const QString unknown = QString::fromUtf8("Unbekannt");
    TOSVersionInfoEx info;
    if (!GetOSVersionInfo(info))
        return unknown;
    const char* name = nullptr;
    const quint32 major = info.MajorVersion;
    const quint32 minor = info.MinorVersion;
    const bool workstation = info.ProductType == 1;
    if (info.PlatformId == 1) {
        if (major == 4 && minor == 0)
            name = "Windows 95";
        else if (major == 4 && minor == 10)
            name = info.CSDVersion[1] == 'A' ? "Windows 98SE" : "Windows 98";
        else if (major == 4 && minor == 90)
            name = "Windows ME";
    } else if (info.PlatformId == 2) {
        if (major <= 4)
            name = "Windows NT";
        else if (major == 5 && minor == 0)
            name = "Windows 2000";
        else if (major == 5 && minor == 1)
            name = "Windows XP";
        else if (major == 5 && minor == 2) {
            // The R2 metric is checked first, so an R2 server gets that name even when the product
            // type or suite mask would choose another.
            if (VersionQuery().GetSystemMetrics(SM_SERVERR2) != 0)
                name = "Windows Server 2003 R2";
            else if (workstation)
                name = "Windows XP64";
            else if (info.SuiteMask == 0x8000)
                name = "Windows Home Server";
            else
                name = "Windows Server 2003";
        } else if (major == 6 && minor == 0)
            name = workstation ? "Windows Vista" : "Windows Server 2008";
        else if (major == 6 && minor == 1)
            name = workstation ? "Windows 7" : "Windows Server 2008 R2";
        else if (major == 6 && minor == 2)
            name = workstation ? "Windows 8" : "Windows Server 2012";
    }
    return name ? QString::fromUtf8(name) : unknown;
}
