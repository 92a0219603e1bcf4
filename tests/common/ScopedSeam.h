#pragma once

// Installs a test double in one of the program's seams for as long as the guard lives, then puts back
// whatever was there before, so that no test has to remember to reset it.
//     TRecordingOpener opener;
//     TScopedDesktopOpener guard(opener);
template <typename TSeam, TSeam& (*Current)(), void (*Install)(TSeam*)>
class TScopedSeam
{
public:
    explicit TScopedSeam(TSeam& Double)
        : FPrevious(&Current())
    {
        Install(&Double);
    }
    ~TScopedSeam() { Install(FPrevious); }
    TScopedSeam(const TScopedSeam&) = delete;
    TScopedSeam& operator=(const TScopedSeam&) = delete;

private:
    TSeam* FPrevious;
};
