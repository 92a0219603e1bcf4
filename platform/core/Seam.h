#pragma once

// One side effect behind a seam: the program always uses the real implementation TReal (made on
// first use), and a test installs a double of the interface in its place for a while (nullptr puts
// the real one back). Each deliverable links its own copy, so each has its own seams.
template <class TInterface, class TReal>
class TSeam
{
public:
    TInterface& Current() { return FDouble ? *FDouble : Real(); }
    void Install(TInterface* Double) { FDouble = Double; }

private:
    static TReal& Real()
    {
        static TReal real;
        return real;
    }

    TInterface* FDouble = nullptr;
};
