#pragma once

// The unzip library "UnzDll": extracts a password-protected zip archive into a folder. The trainer's
// zip component loads it at run time from the program folder and looks up UnzExtractAll by name.

#ifdef __cplusplus
extern "C" {
#endif

#define UNZ_EXPORT __attribute__((visibility("default")))

// Error codes, always greater than 0.
enum {
    UNZ_OK = 0,
    UNZ_ERR_ARGS = 1,     // a missing argument
    UNZ_ERR_OPEN = 2,     // archive missing, unreadable or not a zip archive
    UNZ_ERR_PASSWORD = 3, // password missing or wrong
    UNZ_ERR_UNSAFE = 4,   // entry refused: its name leads outside the folder, or it is a link or device
    UNZ_ERR_READ = 5,     // entry damaged (decompression, checksum, or data not of its declared size)
    UNZ_ERR_WRITE = 6,    // target folder missing, or a file cannot be written
    UNZ_ERR_MISSING = 7,  // a file asked for is not in the archive
    UNZ_ERR_TOOLARGE = 8, // entry refused: larger than the limit
};

// Called once for every failure, on the caller's thread, during UnzExtractAll.
typedef void (*TUnzMessageProc)(void* Context, int ErrCode, const char* Message);

// Extracts every entry of Archive into TargetDir, which must exist. Existing files are replaced when
// Overwrite is not 0 and kept otherwise. An entry that fails is reported and skipped; the others are
// extracted. Returns UNZ_OK or the first error code; *Extracted (when not null) gets the count of files
// written. Strings are UTF-8 (file names in the local 8-bit encoding).
UNZ_EXPORT int UnzExtractAll(const char* Archive, const char* Password, const char* TargetDir, int Overwrite,
                             TUnzMessageProc Proc, void* Context, int* Extracted);
typedef int (*TUnzExtractAllProc)(const char*, const char*, const char*, int, TUnzMessageProc, void*, int*);

// Extracts only the entries named in Names[0 .. NameCount) from the top of Archive, matched without regard
// to letter case and written under the names given there; every other entry is left alone, a second entry
// of a name already taken too. A name that no entry has is reported (UNZ_ERR_MISSING) after the others
// are extracted. An entry larger than MaxSize bytes (0: no limit) is refused before anything of it is
// written (UNZ_ERR_TOOLARGE). With NameCount 0 every entry is extracted, as by UnzExtractAll. Files are
// created readable by the user alone, folders likewise. Where no file can be created in the folder, an
// existing file of the user's own under that name is written in place.
UNZ_EXPORT int UnzExtractFiles(const char* Archive, const char* Password, const char* TargetDir, int Overwrite,
                               const char* const* Names, int NameCount, unsigned long long MaxSize,
                               TUnzMessageProc Proc, void* Context, int* Extracted);
typedef int (*TUnzExtractFilesProc)(const char*, const char*, const char*, int, const char* const*, int,
                                    unsigned long long, TUnzMessageProc, void*, int*);

// Version of the library as 100 * major + minor.
UNZ_EXPORT int UnzVersion(void);
typedef int (*TUnzVersionProc)(void);

#ifdef __cplusplus
}
#endif
