// Feeds arbitrary bytes to the table reader as a table and its memo file, then reads every value.
// Input: byte 0 bit 0 = a memo file is there; bytes 1-2 = length of the table part (little endian);
// then the table, then the memo file.
#include "Dbf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 3)
        return 0;
    const bool hasMemo = Data[0] & 1;
    size_t tableSize = size_t(Data[1]) | (size_t(Data[2]) << 8);
    if (tableSize > Size - 3)
        tableSize = Size - 3;
    const QByteArray table(reinterpret_cast<const char*>(Data) + 3, qsizetype(tableSize));
    const QByteArray memo(reinterpret_cast<const char*>(Data) + 3 + tableSize, qsizetype(Size - 3 - tableSize));

    TDbfReader reader;
    if (!reader.Read(table, hasMemo ? &memo : nullptr))
        return 0;
    const auto t = reader.Table();
    size_t sink = 0;
    for (int rec = 0; rec < t->RecordCount(); ++rec) {
        sink += t->IsDeleted(rec);
        for (int col = 0; col < t->Columns().size(); ++col) {
            sink += t->IsNull(rec, col);
            sink += size_t(t->AsString(rec, col).size());
            sink += size_t(t->AsLargeInt(rec, col));
            sink += size_t(t->AsFloat(rec, col) != 0.0);
            sink += t->AsBoolean(rec, col);
            sink += size_t(t->AsDate(rec, col).isValid());
            sink += size_t(t->AsBytes(rec, col).size());
            sink += size_t(t->Value(rec, col).isValid());
        }
    }
    volatile size_t keep = sink;
    (void)keep;
    return 0;
}
