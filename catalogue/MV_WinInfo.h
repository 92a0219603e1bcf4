#pragma once

#include <QString>
#include <QtGlobal>

// The Windows version record (the extended record; the plain record is its first 148 bytes).
struct TOSVersionInfoEx
{
    quint32 Size = 0; // set by the caller: 156 for the extended record, 148 for the plain one
    quint32 MajorVersion = 0;
    quint32 MinorVersion = 0;
    quint32 BuildNumber = 0;
    quint32 PlatformId = 0; // 1 = Windows 95 family, 2 = NT family
    char CSDVersion[128] = {}; // service-pack text, zero-terminated
    quint16 ServicePackMajor = 0;
    quint16 ServicePackMinor = 0;
    quint16 SuiteMask = 0;
    quint8 ProductType = 0; // 1 = workstation
    quint8 Reserved = 0;
};
static_assert(sizeof(TOSVersionInfoEx) == 156);

inline constexpr quint32 OSVersionInfoSize = 148;
inline constexpr quint32 OSVersionInfoExSize = 156;
inline constexpr int SM_SERVERR2 = 89;

// Where the version comes from. The program asks the running system, which is not Windows: it fills
// the plain or extended record with platform id 0 and the kernel's version numbers. Tests install a
// double that answers as a given Windows would.
class TVersionQuery
{
public:
    virtual ~TVersionQuery() = default;
    // Fills Info as far as Info.Size says (the plain record leaves suite mask and product type as
    // they are); false when the system refuses a record of that size.
    virtual bool GetVersionEx(TOSVersionInfoEx& Info) = 0;
    virtual int GetSystemMetrics(int Index) = 0;
};

TVersionQuery& VersionQuery();
// Replaces the query (nullptr restores the system's); for tests.
void setVersionQuery(TVersionQuery* Query);

// NT platform with version 5.1 or later within 5.x, or any 6.x. Whether themes are switched on is not
// asked; later major versions count as not themed.
bool IsThemedWindows();
// Fills Info: the extended record, else the plain one; with both refused, Size 0 and false.
bool GetOSVersionInfo(TOSVersionInfoEx& Info);
// The display name of the running Windows version, "Unbekannt" for any other.
QString GetWindowsName();
