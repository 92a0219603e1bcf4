/*
 * Checks the radio simulator's logic that runs without any window: the knob-to-channel map and its
 * captions, display texts and groups per channel and mode, the dimmer's colour cycle, volume and
 * squelch steps, and the task state's code slots. The FunkOptions readers are fed an in-memory
 * options file through Reader, so defaults, broken numbers and flag spellings can be checked row
 * by row. The writers are checked by spelling every value they return as SECTION/key=value.
 * StartMetrics' sums for toolbar widths, task font size and panel placement close the file.
 */
#include "FunkOptions.h"
#include "RadioSet.h"
#include "TaskState.h"

#include <QMap>
#include <QTest>

#include "StartMetrics.h"

using namespace Drumola;
using namespace Drumola::RadioSet;

using TOptionMap = QMap<QString, QString>;

namespace {

// Shorthand that builds the rows' display and option texts as QString from UTF-8.
QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

// An options file in memory: "SECTION/key" -> value, looked up without regard to case.
FunkOptions::TReadString Reader(const QMap<QString, QString>& Values)
{
    // The map is captured by value, so the reader stays usable after the row's map is gone; a miss
    // returns the default the code under test asked for, which is how a missing key differs from a
    // stored empty string.
    return [Values](const QString& Section, const QString& Ident, const QString& Default) {
        const QString key = (Section + QLatin1Char('/') + Ident).toLower();
        for (auto it = Values.begin(); it != Values.end(); ++it)
            if (it.key().toLower() == key)
                return it.value();
        return Default;
    };
}

} // namespace

// QTest runs each private slot as a test and feeds each slot from the rows of its _data slot.
class TestRadioSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelMap_data();
    void channelMap();
    void channelMapRoundTrip();
    void channelsNeverShown_data();
    void channelsNeverShown();
    void knobCharacters_data();
    void knobCharacters();
    void displayGroups_data();
    void displayGroups();
    void displayNameField_data();
    void displayNameField();
    void channelsInNoGroupKeepTheDisplay();
    void dimmerCyclesThroughSixLevels();
    void dimmerIgnoresForeignColour();
    void volumeForKnob_data();
    void volumeForKnob();
    void volumeSteps_data();
    void volumeSteps();
    void squelch_data();
    void squelch();
    void startOptions_data();
    void startOptions();
    void channelNamesAndAbsentFile();
    void displayColours_data();
    void displayColours();
    void closeWritesColoursOnlyWhenKnown();
    void seaIsWrittenAsSeaAndReadBack();
    void powerOffValues();
    void optionWrites_data();
    void optionWrites();
    void setModePointsRead_data();
    void setModePointsRead();
    void dialogSound_data();
    void dialogSound();
    void taskCodes();
    void toolbarWidths_data();
    void toolbarWidths();
    void taskFont_data();
    void taskFont();
    void panelPlace();
};

// Positions 0 and 1 both give channel 1 and 2 to 28 show their own number; 29 gives 60 and 38
// gives 69, both 31 more, while 39 gives 71 and 56 gives 88, both 32 more, so 70 is passed over.
// Outside 0..56 the channel is 0. Captions are two characters, with a leading space for one digit.
void TestRadioSet::channelMap_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0 shows 1") << 0 << 1 << U(" 1");
    QTest::newRow("1 shows 1") << 1 << 1 << U(" 1");
    QTest::newRow("2") << 2 << 2 << U(" 2");
    QTest::newRow("9 last one-digit") << 9 << 9 << U(" 9");
    QTest::newRow("10") << 10 << 10 << U("10");
    QTest::newRow("28 last straight") << 28 << 28 << U("28");
    QTest::newRow("29 jumps to 60") << 29 << 60 << U("60");
    QTest::newRow("38") << 38 << 69 << U("69");
    QTest::newRow("39 skips 70") << 39 << 71 << U("71");
    QTest::newRow("56 last") << 56 << 88 << U("88");
    QTest::newRow("below range") << -1 << 0 << U(" 0");
    QTest::newRow("above range") << 57 << 0 << U(" 0");
}

void TestRadioSet::channelMap()
{
    QFETCH(int, position);
    QFETCH(int, channel);
    QFETCH(QString, caption);
    QCOMPARE(getchannel(position), channel);
    QCOMPARE(ChannelCaption(getchannel(position)), caption);
}

// Positions 0 and 1 share channel 1, which is why the positions yield 56 distinct channels and
// ChannelKnobPos(1) must name the first of them.
void TestRadioSet::channelMapRoundTrip()
{
    // Every position shows a channel whose position shows it again, and the display has texts for it in
    // both modes; 56 distinct channels in all.
    QSet<int> channels;
    for (int p = 0; p <= ChannelKnobMax; ++p) {
        const int c = getchannel(p);
        channels.insert(c);
        QCOMPARE(getchannel(ChannelKnobPos(c)), c);
        QVERIFY2(DisplayGroup(c, false) != 0 && DisplayGroup(c, true) != 0, qPrintable(QString::number(c)));
    }
    QCOMPARE(channels.size(), 56);
    QCOMPARE(ChannelKnobPos(1), 0);
}

// Channels off the knob, such as those in the gap from 29 to 59, the skipped 70, 89 and negatives,
// give -1.
void TestRadioSet::channelsNeverShown_data()
{
    QTest::addColumn<int>("channel");
    for (int c : {0, 29, 45, 59, 70, 89, -3})
        QTest::addRow("%d", c) << c;
}

void TestRadioSet::channelsNeverShown()
{
    QFETCH(int, channel);
    QCOMPARE(ChannelKnobPos(channel), -1);
}

// 2 gives '!' and 17 gives '0', both 31 above the position, while 27 gives 'A' and 52 gives 'Z',
// both 38 above; 0, 1, 53 and 56 are blank.
void TestRadioSet::knobCharacters_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QChar>("character");
    QTest::newRow("0 blank") << 0 << QChar(u' ');
    QTest::newRow("1 blank") << 1 << QChar(u' ');
    QTest::newRow("2 first sign") << 2 << QChar(u'!');
    QTest::newRow("17 zero") << 17 << QChar(u'0');
    QTest::newRow("26 nine") << 26 << QChar(u'9');
    QTest::newRow("27 A") << 27 << QChar(u'A');
    QTest::newRow("52 Z") << 52 << QChar(u'Z');
    QTest::newRow("53 blank") << 53 << QChar(u' ');
    QTest::newRow("56 blank") << 56 << QChar(u' ');
}

void TestRadioSet::knobCharacters()
{
    QFETCH(int, position);
    QFETCH(QChar, character);
    QCOMPARE(KnobPosToChar(position), character);
}

// Rows pin group, power, duplex text and name per channel and mode. Power does not follow LowPower
// alone: inland channel 10 shows 1W without it and sea channel 16 shows 25W with it. Channel 75
// falls in group 9 at sea but group 4 inland.
void TestRadioSet::displayGroups_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("sea");
    QTest::addColumn<bool>("low");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("duplex");
    QTest::addColumn<QString>("name");
    QTest::newRow("1 sea") << 1 << true << false << 1 << U("25W") << U("DUP") << U("NAUTIK");
    QTest::newRow("81 inland low") << 81 << false << true << 1 << U("1W") << U("DUP") << U("NAUTIK");
    QTest::newRow("10 sea") << 10 << true << false << 2 << U("25W") << U("") << U("SCH-SCHIFF");
    QTest::newRow("10 inland") << 10 << false << false << 2 << U("1W") << U("") << U("SCH-SCHIFF");
    QTest::newRow("88 sea") << 88 << true << false << 3 << U("25W") << U("") << U("NAUTIK");
    QTest::newRow("14 inland") << 14 << false << false << 4 << U("1W") << U("") << U("SCH-HAFEN");
    QTest::newRow("75 sea") << 75 << true << false << 9 << U("1W") << U("") << U("NAUTIK");
    QTest::newRow("75 inland") << 75 << false << false << 4 << U("1W") << U("") << U("SCH-HAFEN");
    QTest::newRow("17 sea") << 17 << true << false << 5 << U("1W") << U("") << U("AN-BORD");
    QTest::newRow("15 inland") << 15 << false << false << 5 << U("1W") << U("") << U("AN-BORD");
    QTest::newRow("16 sea low") << 16 << true << true << 6 << U("25W") << U("") << U("SELEKTIV");
    QTest::newRow("16 inland low") << 16 << false << true << 6 << U("1W") << U("") << U("SELEKTIV");
    QTest::newRow("16 inland") << 16 << false << false << 6 << U("25W") << U("") << U("SELEKTIV");
    QTest::newRow("23") << 23 << false << false << 7 << U("25W") << U("DUP") << U("INTL");
    QTest::newRow("86 low") << 86 << true << true << 8 << U("1W") << U("DUP") << U("TELEPHONE");
    QTest::newRow("76 sea") << 76 << true << false << 9 << U("1W") << U("") << U("NAUTIK");
}

void TestRadioSet::displayGroups()
{
    QFETCH(int, channel);
    QFETCH(bool, sea);
    QFETCH(bool, low);
    QFETCH(int, group);
    QFETCH(QString, power);
    QFETCH(QString, duplex);
    QFETCH(QString, name);
    QCOMPARE(DisplayGroup(channel, sea), group);
    TDisplayInput in;
    in.Channel = channel;
    in.SeaMode = sea;
    in.LowPower = low;
    TDisplayTexts t;
    QVERIFY(DisplayTexts(in, t));
    // FD1 names the mode, inland with four leading spaces; in every row FD4 is TAG, and the call,
    // busy and dual fields stay empty because none of those inputs is set.
    QCOMPARE(t.FD1, sea ? U("INT/DSC") : U("    ATIS"));
    QCOMPARE(t.FD2, power);
    QCOMPARE(t.FD3, QString());
    QCOMPARE(t.FD4, U("TAG"));
    QCOMPARE(t.FD5, duplex);
    QCOMPARE(t.FD6, name);
    QCOMPARE(t.FD8, QString());
    QCOMPARE(t.FD9, QString());
}

// On channel 6, FD6 shows the group's name unless a user name is set, and dual watch overrides
// both with DUAL, or TRI for "t-", any other DualTri counting as dual; FD9 then shows 16. CALL in
// FD3 and BUSY in FD8 leave FD6 alone.
void TestRadioSet::displayNameField_data()
{
    QTest::addColumn<bool>("dual");
    QTest::addColumn<QString>("dualTri");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("call");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("fd6");
    QTest::addColumn<QString>("fd9");
    QTest::newRow("default name") << false << U("d-") << U("") << false << false << U("SCH-SCHIFF") << U("");
    QTest::newRow("user name") << false << U("d-") << U("LOTSE") << false << false << U("LOTSE") << U("");
    QTest::newRow("dual hides user name") << true << U("d-") << U("LOTSE") << false << false << U("DUAL") << U("16");
    QTest::newRow("tri") << true << U("t-") << U("") << false << false << U("TRI") << U("16");
    QTest::newRow("unknown mode is dual") << true << U("x-") << U("") << false << false << U("DUAL") << U("16");
    QTest::newRow("call and busy") << false << U("d-") << U("") << true << true << U("SCH-SCHIFF") << U("");
}

void TestRadioSet::displayNameField()
{
    QFETCH(bool, dual);
    QFETCH(QString, dualTri);
    QFETCH(QString, userName);
    QFETCH(bool, call);
    QFETCH(bool, busy);
    QFETCH(QString, fd6);
    QFETCH(QString, fd9);
    TDisplayInput in;
    in.Channel = 6;
    in.DualWatch = dual;
    in.DualTri = dualTri;
    in.UserName = userName;
    in.CallActive = call;
    in.SquelchOpen = busy;
    TDisplayTexts t;
    QVERIFY(DisplayTexts(in, t));
    QCOMPARE(t.FD6, fd6);
    QCOMPARE(t.FD9, fd9);
    QCOMPARE(t.FD3, call ? U("CALL") : QString());
    QCOMPARE(t.FD8, busy ? U("BUSY") : QString());
}

// For a channel without a group DisplayTexts returns false and leaves the texts as they were, so
// the previous display survives.
void TestRadioSet::channelsInNoGroupKeepTheDisplay()
{
    TDisplayTexts t;
    t.FD6 = U("kept");
    for (int c : {0, 29, 59, 70}) {
        TDisplayInput in;
        in.Channel = c;
        QVERIFY(!DisplayTexts(in, t));
        QCOMPARE(DisplayGroup(c, true), 0);
    }
    QCOMPARE(t.FD6, U("kept"));
    // Channels 16 and 70 bar the scrambler, channel 6 does not.
    QVERIFY(ScramblerBarred(16));
    QVERIFY(ScramblerBarred(70));
    QVERIFY(!ScramblerBarred(6));
}

// NextDimmerLevel steps from the level whose gradient is passed and writes the next level's three
// colours. Six steps from the defaults end on (302059, 1340403, 0), the same colours
// ReadDisplayColors falls back to, and one more step starts the cycle again at the first level.
void TestRadioSet::dimmerCyclesThroughSixLevels()
{
    TDisplayColors c = DefaultDisplayColors;
    const TDisplayColors expected[6] = {{2010619, 4559349, 2763306},   {4964092, 7186680, 5329233},
                                        {7983101, 8894714, 8289918},   {10542590, 10011388, 11447982},
                                        {12380158, 11325181, 13619151}, {302059, 1340403, 0}};
    for (const TDisplayColors& e : expected) {
        QVERIFY(NextDimmerLevel(c.Gradient, c));
        // Comparing lists shows all three colours at once when a level is wrong.
        QCOMPARE((QList<TColor>{c.Gradient, c.Back, c.Label}), (QList<TColor>{e.Gradient, e.Back, e.Label}));
    }
    QCOMPARE(c.Back, TColor(1340403));
    QCOMPARE(c.Label, TColor(0));
    QVERIFY(NextDimmerLevel(302059, c));
    QCOMPARE(c.Back, TColor(4559349));
    QCOMPARE(c.Label, TColor(2763306));
}

// A gradient that belongs to no level returns false and leaves all three colours as given.
void TestRadioSet::dimmerIgnoresForeignColour()
{
    TDisplayColors c{1, 2, 3};
    QVERIFY(!NextDimmerLevel(OffGradient, c));
    QCOMPARE(c.Gradient, TColor(1));
    QCOMPARE(c.Back, TColor(2));
    QCOMPARE(c.Label, TColor(3));
}

// Positions 0 to 3 give silence and 96 upward the top level of 240; 4 gives 10, 40 gives 100 and
// 95 gives 230. -1 means keep the current level, returned for positions outside 0..100.
void TestRadioSet::volumeForKnob_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("level");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 0;
    QTest::newRow("4") << 4 << 10;
    QTest::newRow("40") << 40 << 100;
    QTest::newRow("95") << 95 << 230;
    QTest::newRow("96") << 96 << 240;
    QTest::newRow("100") << 100 << 240;
    QTest::newRow("-1 leaves the level") << -1 << -1;
    QTest::newRow("101 leaves the level") << 101 << -1;
}

void TestRadioSet::volumeForKnob()
{
    QFETCH(int, position);
    QFETCH(int, level);
    QCOMPARE(VolumeForKnob(position), level);
}

// Steps of 10 held within 0..255: 11 down stops at 1, 10 down at 0, 250 up at 255.
void TestRadioSet::volumeSteps_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("result");
    QTest::newRow("100 up") << 100 << true << 110;
    QTest::newRow("110 down") << 110 << false << 100;
    QTest::newRow("11 down") << 11 << false << 1;
    QTest::newRow("10 down") << 10 << false << 0;
    QTest::newRow("0 down") << 0 << false << 0;
    QTest::newRow("0 up") << 0 << true << 10;
    QTest::newRow("250 up") << 250 << true << 255;
    QTest::newRow("255 up") << 255 << true << 255;
}

void TestRadioSet::volumeSteps()
{
    QFETCH(int, level);
    QFETCH(bool, up);
    QFETCH(int, result);
    QCOMPARE(VolumeStep(level, up), result);
}

// The change depends on the new position and whether squelch is open now: closed, it opens at 32
// or 34 and stays shut at 35; open, it closes at 35 or 36 and does nothing at 28. The first number
// in a row name is an earlier position that the call does not take.
void TestRadioSet::squelch_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("change");
    QTest::newRow("36 to 32 opens") << 32 << false << int(TSquelchChange::Open);
    QTest::newRow("34 opens") << 34 << false << int(TSquelchChange::Open);
    QTest::newRow("35 stays closed") << 35 << false << int(TSquelchChange::None);
    QTest::newRow("32 to 28 nothing") << 28 << true << int(TSquelchChange::None);
    QTest::newRow("32 to 36 closes") << 36 << true << int(TSquelchChange::Close);
    QTest::newRow("35 closes") << 35 << true << int(TSquelchChange::Close);
}

void TestRadioSet::squelch()
{
    QFETCH(int, position);
    QFETCH(bool, open);
    QFETCH(int, change);
    QCOMPARE(int(SquelchChange(position, open)), change);
}

// With no file the positions are 0, sound is on, the other flags are off and the texts are 10, 6,
// d- and n-. In the values row AtisCh 123 and mode P-x keep their first two characters, and keys
// match however they are cased.
void TestRadioSet::startOptions_data()
{
    QTest::addColumn<TOptionMap>("file");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<bool>>("flags"); // Sea, Sound, Dual, Low, Scrambler
    QTest::addColumn<QStringList>("texts"); // AtisCh, SeeCh, DualTri, Mode

    using M = QMap<QString, QString>;
    const QStringList defaults{U("10"), U("6"), U("d-"), U("n-")};
    QTest::newRow("no file") << M{} << QList<int>{0, 0, 0} << QList<bool>{false, true, false, false, false}
                             << defaults;
    QTest::newRow("values") << M{{U("OPTIONS/PosVol"), U("40")},   {U("OPTIONS/PosSQL"), U("36")},
                                 {U("OPTIONS/PosVHF"), U("22")},   {U("OPTIONS/SEA"), U("1")},
                                 {U("OPTIONS/sound"), U("0")},     {U("OPTIONS/DUAL"), U("1")},
                                 {U("OPTIONS/LOW"), U("1")},       {U("OPTIONS/SC"), U("1")},
                                 {U("OPTIONS/AtisCh"), U("123")},  {U("OPTIONS/SeeCh"), U("16")},
                                 {U("OPTIONS/DUALTRI"), U("t-")}, {U("OPTIONS/mode"), U("P-x")}}
                            << QList<int>{40, 36, 22} << QList<bool>{true, false, true, true, true}
                            << QStringList{U("12"), U("16"), U("t-"), U("P-")};
    // A flag is on only for the exact text 1: true, yes, " 1", 2 and empty all read as off. A
    // stored sound key other than 1 therefore turns the sound off, although a missing one leaves
    // it on.
    QTest::newRow("flags count only as exactly 1")
        << M{{U("OPTIONS/Sea"), U("true")}, {U("OPTIONS/sound"), U("yes")}, {U("OPTIONS/DUAL"), U(" 1")},
             {U("OPTIONS/LOW"), U("2")}, {U("OPTIONS/SC"), U("")}}
        << QList<int>{0, 0, 0} << QList<bool>{false, false, false, false, false} << defaults;
    // An empty stored text counts the same as a missing one.
    QTest::newRow("empty texts take defaults")
        << M{{U("OPTIONS/AtisCh"), U("")}, {U("OPTIONS/SeeCh"), U("")}, {U("OPTIONS/DUALTRI"), U("")},
             {U("OPTIONS/mode"), U("")}}
        << QList<int>{0, 0, 0} << QList<bool>{false, true, false, false, false} << defaults;
    // Text that is not a whole number, including empty and "1x", reads as 0.
    QTest::newRow("broken positions count as 0")
        << M{{U("OPTIONS/PosVol"), U("laut")}, {U("OPTIONS/PosSQL"), U("")}, {U("OPTIONS/PosVHF"), U("1x")}}
        << QList<int>{0, 0, 0} << QList<bool>{false, true, false, false, false} << defaults;
    // No range check is applied: -1 and 57 come back as stored.
    QTest::newRow("positions out of range stay as read")
        << M{{U("OPTIONS/PosVHF"), U("57")}, {U("OPTIONS/PosVol"), U("-1")}}
        << QList<int>{-1, 0, 57} << QList<bool>{false, true, false, false, false} << defaults;
}

void TestRadioSet::startOptions()
{
    // TOptionMap stands in for QMap<QString, QString> because the comma inside the template would
    // split the QFETCH macro's arguments.
    QFETCH(TOptionMap, file);
    QFETCH(QList<int>, positions);
    QFETCH(QList<bool>, flags);
    QFETCH(QStringList, texts);
    const FunkOptions::TStartOptions o = FunkOptions::ReadStartOptions(Reader(file));
    QCOMPARE((QList<int>{o.PosVol, o.PosSQL, o.PosVHF}), positions);
    QCOMPARE((QList<bool>{o.Sea, o.Sound, o.Dual, o.Low, o.Scrambler}), flags);
    QCOMPARE((QStringList{o.AtisCh, o.SeeCh, o.DualTri, o.Mode}), texts);
}

void TestRadioSet::channelNamesAndAbsentFile()
{
    // The name tables hold 91 entries, 0 to 90, with a list title at 0; key 91 is not read, a
    // lower-case section still matches, and unset channels stay empty.
    const FunkOptions::TStartOptions o = FunkOptions::ReadStartOptions(
        Reader({{U("SEACH/16"), U("Seenot")}, {U("binnch/10"), U("Schiff")}, {U("BINNCH/91"), U("zu weit")}}));
    QCOMPARE(o.SeaNames.size(), 91);
    QCOMPARE(o.InlandNames.size(), 91);
    QCOMPARE(o.SeaNames[0], U("Seeliste"));
    QCOMPARE(o.InlandNames[0], U("Binnenliste"));
    QCOMPARE(o.SeaNames[16], U("Seenot"));
    QCOMPARE(o.InlandNames[10], U("Schiff"));
    QCOMPARE(o.InlandNames[16], QString());
    QVERIFY(!o.InlandNames.contains(U("zu weit")));
}

// Colours are decimal numbers; unreadable text, hex and 99999999999 take the defaults. A number
// that is read keeps only its low 24 bits: 4294967295 gives 16777215, 16777216 gives 0 and
// -16777201 gives 15.
void TestRadioSet::displayColours_data()
{
    QTest::addColumn<TOptionMap>("file");
    QTest::addColumn<TColor>("gradient");
    QTest::addColumn<TColor>("back");
    QTest::addColumn<TColor>("label");
    using M = QMap<QString, QString>;
    QTest::newRow("missing") << M{} << TColor(302059) << TColor(1340403) << TColor(0);
    QTest::newRow("empty") << M{{U("OPTIONS/DispColorGradient"), U("")}, {U("OPTIONS/DispColorBack"), U("")},
                                {U("OPTIONS/LabelColor"), U("")}}
                           << TColor(302059) << TColor(1340403) << TColor(0);
    QTest::newRow("stored") << M{{U("OPTIONS/DispColorGradient"), U("4964092")},
                                 {U("OPTIONS/DispColorBack"), U("7186680")},
                                 {U("OPTIONS/LabelColor"), U("5329233")}}
                            << TColor(4964092) << TColor(7186680) << TColor(5329233);
    QTest::newRow("not numbers") << M{{U("OPTIONS/DispColorGradient"), U("rot")},
                                      {U("OPTIONS/DispColorBack"), U("0x12")},
                                      {U("OPTIONS/LabelColor"), U("99999999999")}}
                                 << TColor(302059) << TColor(1340403) << TColor(0);
    QTest::newRow("only red, green and blue") << M{{U("OPTIONS/DispColorGradient"), U("-16777201")},
                                                  {U("OPTIONS/DispColorBack"), U("4294967295")},
                                                  {U("OPTIONS/LabelColor"), U("16777216")}}
                                               << TColor(15) << TColor(16777215) << TColor(0);
}

void TestRadioSet::displayColours()
{
    QFETCH(TOptionMap, file);
    QFETCH(TColor, gradient);
    QFETCH(TColor, back);
    QFETCH(TColor, label);
    const TDisplayColors c = FunkOptions::ReadDisplayColors(Reader(file));
    QCOMPARE(c.Gradient, gradient);
    QCOMPARE(c.Back, back);
    QCOMPARE(c.Label, label);
}

// Positions are written as read and flags as 0 or 1; the colour entries are added only once their
// strings are set, starting at index 6 after LOW, which makes 10 entries with SC last.
void TestRadioSet::closeWritesColoursOnlyWhenKnown()
{
    using V = FunkOptions::TOptionValue;
    FunkOptions::TCloseState s;
    s.PosVol = 40;
    s.PosSQL = 36;
    s.PosVHF = 22;
    s.Low = true;
    QCOMPARE(FunkOptions::CloseValues(s),
             (QList<V>{{U("PosVol"), U("40")}, {U("PosSQL"), U("36")}, {U("PosVHF"), U("22")},
                       {U("SEA"), U("0")}, {U("DUAL"), U("0")}, {U("LOW"), U("1")}, {U("SC"), U("0")}}));
    s.DispColorGradient = U("2010619");
    s.DispColorBack = U("4559349");
    s.LabelColor = U("0");
    s.Scrambler = true;
    const QList<V> v = FunkOptions::CloseValues(s);
    QCOMPARE(v.size(), 10);
    QCOMPARE(v[6], (V{U("DispColorGradient"), U("2010619")}));
    QCOMPARE(v[8], (V{U("LabelColor"), U("0")}));
    QCOMPARE(v[9], (V{U("SC"), U("1")}));
}

// Writes the close values under OPTIONS and reads them back, so the key CloseValues writes for the
// sea flag has to be the one ReadStartOptions reads.
void TestRadioSet::seaIsWrittenAsSeaAndReadBack()
{
    FunkOptions::TCloseState s;
    s.Sea = true;
    QMap<QString, QString> file;
    for (const FunkOptions::TOptionValue& v : FunkOptions::CloseValues(s))
        file.insert(U("OPTIONS/") + v.Ident, v.Value);
    QVERIFY(file.contains(U("OPTIONS/SEA")));
    QVERIFY(FunkOptions::ReadStartOptions(Reader(file)).Sea);
}

void TestRadioSet::powerOffValues()
{
    using V = FunkOptions::TOptionValue;
    // Colours go out as decimal text and the channel caption as given, leading space included.
    QCOMPARE(FunkOptions::PowerOffValues({302059, 1340403, 0}, U(" 6")),
             (QList<V>{{U("DispColorGradient"), U("302059")}, {U("DispColorBack"), U("1340403")},
                       {U("LabelColor"), U("0")}, {U("Channel"), U(" 6")}}));
}

void TestRadioSet::taskCodes()
{
    TTaskState t;
    QCOMPARE(t.CountDoneCodes(), 0);
    t.DoneCodes[0] = 88;
    t.DoneCodes[1] = 22;
    t.DoneCodes[3] = 5;
    // Three slots hold codes but only 2 are counted: the 5 in slot 3, behind the empty slot 2, is
    // left out.
    QCOMPARE(t.CountDoneCodes(), 2);
    t.DoneCodes.fill(1);
    QCOMPARE(t.CountDoneCodes(), TTaskState::Slots);
    t.ExpectedCodes[4] = 9;
    t.TaskRunning = true;
    t.TaskNo = 3;
    t.Phase = 1003;
    t.StepsShown = 2;
    t.End();
    QVERIFY(!t.TaskRunning);
    QCOMPARE(t.TaskNo, 0);
    QCOMPARE(t.Phase, 0);
    QCOMPARE(t.StepsShown, 0);
    // Ending keeps the codes; only a fresh start clears them.
    QCOMPARE(t.CountDoneCodes(), TTaskState::Slots);
    t.ClearTaskCodes();
    QCOMPARE(t.CountDoneCodes(), 0);
    // ClearTaskCodes zeroes the expected codes as well as the done ones.
    QCOMPARE(t.ExpectedCodes[4], 0);
}

// Every write into the options file, as the file spells it: section, key and value.
void TestRadioSet::optionWrites_data()
{
    QTest::addColumn<QList<TIniValue>>("values");
    QTest::addColumn<QStringList>("expected"); // "SECTION/key=value"
    QTest::newRow("key beeps on") << FunkOptions::SoundValues(true) << QStringList{U("OPTIONS/sound=1")};
    QTest::newRow("key beeps off") << FunkOptions::SoundValues(false) << QStringList{U("OPTIONS/sound=0")};
    QTest::newRow("inland call channel") << FunkOptions::CallChannelValues(false, 18)
                                         << QStringList{U("OPTIONS/AtisCh=18")};
    QTest::newRow("sea call channel") << FunkOptions::CallChannelValues(true, 6) << QStringList{U("OPTIONS/SeeCh=6")};
    QTest::newRow("inland name") << FunkOptions::ChannelNameValues(false, 10, U("LOTSE"))
                                 << QStringList{U("BINNCH/10=LOTSE")};
    QTest::newRow("sea name") << FunkOptions::ChannelNameValues(true, 16, U("")) << QStringList{U("SEACH/16=")};
    QTest::newRow("channel mode") << FunkOptions::ModeValues(U("P-")) << QStringList{U("OPTIONS/mode=P-")};
    QTest::newRow("dual or tri") << FunkOptions::DualTriValues(U("t-")) << QStringList{U("OPTIONS/DUALTRI=t-")};
    QTest::newRow("ATIS check") << FunkOptions::AtisCheckValues(7) << QStringList{U("OPTIONS/ATIScheck=7")};
    // Scan off is spelled "oF" and lamp on "on", the spellings setModePointsRead reads back.
    QTest::newRow("scan off") << FunkOptions::ScanValues(false) << QStringList{U("OPTIONS/SCAN=oF")};
    QTest::newRow("lamp on") << FunkOptions::LampValues(true) << QStringList{U("OPTIONS/LAMP=on")};
    // Reset blanks all 90 sea and inland names in turn, then writes the call channels 6 and 10,
    // the values ReadStartOptions gives when they are missing.
    QStringList reset;
    for (int n = 1; n <= 90; ++n)
        reset << U("SEACH/%1=").arg(n) << U("BINNCH/%1=").arg(n);
    reset << U("OPTIONS/SeeCh=6") << U("OPTIONS/AtisCh=10");
    QTest::newRow("settings reset") << FunkOptions::ResetValues() << reset;
    QTest::newRow("close, in OPTIONS") << FunkOptions::InOptions({{U("PosVol"), U("4")}})
                                       << QStringList{U("OPTIONS/PosVol=4")};
}

void TestRadioSet::optionWrites()
{
    QFETCH(QList<TIniValue>, values);
    QFETCH(QStringList, expected);
    QStringList got;
    // Each value is flattened to SECTION/key=value, so order, section and spelling are all
    // compared.
    for (const TIniValue& v : values)
        got << v.Section + QLatin1Char('/') + v.Ident + QLatin1Char('=') + v.Value;
    QCOMPARE(got, expected);
}

void TestRadioSet::setModePointsRead_data()
{
    QTest::addColumn<TOptionMap>("file");
    QTest::addColumn<int>("atisCheck");
    QTest::addColumn<bool>("scan");
    QTest::addColumn<bool>("lamp");
    using M = QMap<QString, QString>;
    // Without keys the ATIS check is 1 and scan and lamp are on; "oF" turns both off, and an ATIS
    // check of 9 or a non-number falls back to 1 while 8 is kept.
    QTest::newRow("no keys") << M{} << 1 << true << true;
    QTest::newRow("kept values") << M{{U("OPTIONS/ATIScheck"), U("8")}, {U("OPTIONS/SCAN"), U("oF")},
                                      {U("OPTIONS/LAMP"), U("oF")}}
                                 << 8 << false << false;
    QTest::newRow("ATIS check out of range") << M{{U("OPTIONS/ATIScheck"), U("9")}} << 1 << true << true;
    QTest::newRow("ATIS check not a number") << M{{U("OPTIONS/ATIScheck"), U("x")}} << 1 << true << true;
}

void TestRadioSet::setModePointsRead()
{
    QFETCH(TOptionMap, file);
    QFETCH(int, atisCheck);
    QFETCH(bool, scan);
    QFETCH(bool, lamp);
    const FunkOptions::TStartOptions o = FunkOptions::ReadStartOptions(Reader(file));
    QCOMPARE(o.AtisCheck, atisCheck);
    QCOMPARE(o.Scan, scan);
    QCOMPARE(o.Lamp, lamp);
}

void TestRadioSet::dialogSound_data()
{
    QTest::addColumn<TOptionMap>("file");
    QTest::addColumn<bool>("off");
    using M = QMap<QString, QString>;
    // Unlike ReadStartOptions, where any stored sound other than 1 means off, this check treats
    // only 0 as off, so "aus" leaves the beeps playing.
    QTest::newRow("no key: beeps play") << M{} << false;
    QTest::newRow("stored 0") << M{{U("OPTIONS/sound"), U("0")}} << true;
    QTest::newRow("stored 1") << M{{U("OPTIONS/sound"), U("1")}} << false;
    QTest::newRow("anything else") << M{{U("OPTIONS/sound"), U("aus")}} << false;
}

void TestRadioSet::dialogSound()
{
    QFETCH(TOptionMap, file);
    QFETCH(bool, off);
    QCOMPARE(FunkOptions::DialogSoundOff(Reader(file)), off);
}

void TestRadioSet::toolbarWidths_data()
{
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("small");
    // 790 and 791 give the same menu width but small widths of 75 and 76.
    QTest::newRow("790") << 790 << 213 << 75;
    QTest::newRow("791") << 791 << 213 << 76;
    QTest::newRow("1270") << 1270 << 342 << 122;
}

void TestRadioSet::toolbarWidths()
{
    QFETCH(int, toolbar);
    QFETCH(int, menu);
    QFETCH(int, small);
    const StartMetrics::TToolbarWidths w = StartMetrics::ToolbarWidths(toolbar);
    QCOMPARE(w.Menu, menu);
    QCOMPARE(w.Small, small);
}

void TestRadioSet::taskFont_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("points");
    // At 96 dpi heights below 500 get 9 points, 500 to 600 get 10 and above 600 get 12; a higher
    // dpi lowers the size, so 499 drops to 8 at 116 dpi while 115 still gives 9.
    QTest::newRow("499 at 96") << 499 << 96 << 9;
    QTest::newRow("500 at 96") << 500 << 96 << 10;
    QTest::newRow("600 at 96") << 600 << 96 << 10;
    QTest::newRow("601 at 96") << 601 << 96 << 12;
    QTest::newRow("499 at 115") << 499 << 115 << 9;
    QTest::newRow("499 at 116") << 499 << 116 << 8;
    QTest::newRow("600 at 120") << 600 << 120 << 9;
    QTest::newRow("601 at 144") << 601 << 144 << 10;
}

void TestRadioSet::taskFont()
{
    QFETCH(int, height);
    QFETCH(int, dpi);
    QFETCH(int, points);
    QCOMPARE(StartMetrics::TaskFontPoints(height, dpi), points);
}

void TestRadioSet::panelPlace()
{
    // A maximised 1280 x 1024 window and the 388 x 249 radio.
    QCOMPARE(StartMetrics::PanelPlace(1280, 1024, 388, 249, 32), QPoint(446, 108));
    QCOMPARE(StartMetrics::PanelPlace(800, 600, 388, 249, 32), QPoint(206, 38));
    // A low window would put the radio over the toolbar.
    QCOMPARE(StartMetrics::PanelPlace(640, 480, 388, 249, 32), QPoint(126, 32));
}

// No widgets are created here, so QTest's main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestRadioSet)
#include "tst_radioset.moc"
