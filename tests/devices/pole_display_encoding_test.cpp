/*
 * Checks the way from a sale to the bytes of a customer display, one stage at a time.
 * PoleDisplayText lays a view out as lines of exact width, PoleDisplayCharset turns text into
 * PC850 bytes, and PoleDisplayCommands wraps the lines in cursor commands. The stages rely on one
 * cell being one character and one byte: if that broke, amounts would shift out of their column.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "devices/pole_display_charset.h"
#include "devices/pole_display_commands.h"
#include "devices/pole_display_text.h"

namespace {

using Phase = PoleDisplayView::Phase;

// The same figures for every phase, so that the expected lines show which fields a phase picks.
// The change fits a payment of 10000.00: 10000.00 - 8338.40 = 1661.60.
PoleDisplayView view(Phase phase) {
    PoleDisplayView v;
    v.phase = phase;
    v.lastItemName = QStringLiteral("Loose Tomatoes 0.532 kg");
    v.lastItemAmount = 638.4;
    v.total = 8338.4;
    v.change = 1661.6;
    v.welcome = QStringLiteral("Welcome");
    v.currency = QStringLiteral("NGN");
    return v;
}

// The amount is placed first and the name gets the rest: NGN638.40 takes 9 of 20 cells, a space
// one more, which leaves 10 for "Loose Toma".
TEST(PoleDisplayText, EachPhaseFillsTheTwoLinesAndNeverRunsPastOne) {
    struct Case {
        const char* name;
        PoleDisplayView view;
        QStringList lines;
    };
    // With no change to give, the second line falls back to the total.
    PoleDisplayView noChange = view(Phase::ThankYou);
    noChange.change = 0.0;
    PoleDisplayView accents = view(Phase::Building);
    accents.lastItemName = QStringLiteral("Crème fraîche Łosoś");
    accents.lastItemAmount = -50.0;
    // The blanks around the text go first, then it is cut at 20 cells; cutting first would waste
    // two cells on the leading blanks.
    PoleDisplayView longWelcome = view(Phase::Idle);
    longWelcome.welcome = QStringLiteral("  Welcome to FreshMart Lekki Phase 1  ");
    const std::vector<Case> cases = {
        {"idle", view(Phase::Idle), {"      Welcome       ", QString(20, ' ')}},
        {"idle, a welcome too long", longWelcome, {"Welcome to FreshMart", QString(20, ' ')}},
        {"building: the name is cut, never the amount",
         view(Phase::Building),
         {"Loose Toma NGN638.40", "Total     NGN8338.40"}},
        {"accents kept where the code page has them",
         accents,
         {"Crème fraî NGN-50.00", "Total     NGN8338.40"}},
        {"paid", view(Phase::Paid), {"Total     NGN8338.40", "Change    NGN1661.60"}},
        {"thank you with change",
         view(Phase::ThankYou),
         {"     Thank you      ", "Change    NGN1661.60"}},
        {"thank you without change", noChange, {"     Thank you      ", "Total     NGN8338.40"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = PoleDisplayText::lines(c.view, 20, 2);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const QString& line : lines) {
            EXPECT_EQ(line.size(), 20) << c.name;
        }
    }
}

// At 8 cells neither ten-character amount fits, so both lines turn to stars.
TEST(PoleDisplayText, NarrowAndTallDisplays) {
    // An amount cut would be a wrong amount: one that does not fit shows as stars.
    EXPECT_EQ(PoleDisplayText::lines(view(Phase::Paid), 8, 2),
              (QStringList{"********", "********"}));
    // NGN638.40 leaves one cell of ten, which stays blank, so the name vanishes; NGN8338.40 fills
    // the line and pushes out its label.
    EXPECT_EQ(PoleDisplayText::lines(view(Phase::Building), 10, 2),
              (QStringList{" NGN638.40", "NGN8338.40"}));
    // Lines beyond the two in use come back blank at full width, so that old text on them is
    // overwritten.
    EXPECT_EQ(PoleDisplayText::lines(view(Phase::Building), 20, 4),
              (QStringList{"Loose Toma NGN638.40", "Total     NGN8338.40", QString(20, ' '),
                           QString(20, ' ')}));
}

TEST(PoleDisplayText, ASymbolTheDisplayLacksShowsAsTheCode) {
    EXPECT_EQ(PoleDisplayText::currencyPrefix(QStringLiteral("₦"), QStringLiteral("NGN")), "NGN");
    EXPECT_EQ(PoleDisplayText::currencyPrefix(QStringLiteral("€"), QStringLiteral("EUR")), "EUR");
    EXPECT_EQ(PoleDisplayText::currencyPrefix(QStringLiteral("GH₵"), QStringLiteral("GHS")), "GHS");
    EXPECT_EQ(PoleDisplayText::currencyPrefix(QStringLiteral("£"), QStringLiteral("GBP")), "£");
    EXPECT_EQ(PoleDisplayText::currencyPrefix(QStringLiteral("$"), QStringLiteral("USD")), "$");
}

TEST(PoleDisplayCharset, TextBecomesOneByteOfPc850PerCell) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Some byte strings are split in two because a hex escape takes in every hex digit after it:
    // "\x82e" would be read as one escape.
    const Case cases[] = {
        {QStringLiteral("Crème brûlée"),
         "Cr\x8Ame br\x96l\x82"
         "e"},
        {QStringLiteral("£5 ¥ ß Ñ"),
         "\x9C"
         "5 \xBE \xE1 \xA5"},
        // Accents the code page lacks fall back to the letter; the rest to "?".
        {QStringLiteral("Łódź"),
         "?\xA2"
         "dz"},
        {QStringLiteral("ő€"), "o?"},
        {QStringLiteral("🍎 apple"), "? apple"},
        // Decomposed input is one cell per letter too.
        {QStringLiteral("e\u0301"), "\x82"},
        // A name never sends the display a command.
        {QStringLiteral("a\x1B@b\x0C"
                        "c\x1F"),
         "a @b c "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PoleDisplayCharset::encode(c.text), c.bytes) << c.text.toStdString();
        // The layout counts QString characters while the display counts bytes, so the two sizes
        // must agree. The apple is two UTF-16 units in the input but one "?" in both results.
        EXPECT_EQ(PoleDisplayCharset::displayForm(c.text).size(), c.bytes.size())
            << c.text.toStdString();
    }
}

// The length 11 is given because the sequence holds a zero byte, at which a plain literal would
// end.
TEST(PoleDisplayCommands, TheEpsonCustomerDisplaySet) {
    // ESC @, ESC t 2 (PC850), US MD1 (overwrite), US C 0 (no cursor), CLR.
    EXPECT_EQ(PoleDisplayCommands::initialise(), QByteArray("\x1B@\x1Bt\x02\x1F\x01\x1F"
                                                            "C\x00\x0C",
                                                            11));
    EXPECT_EQ(PoleDisplayCommands::cursorHome(), "\x0B");
    // Column first, then row, both counted from 1.
    EXPECT_EQ(PoleDisplayCommands::cursorTo(1, 2), "\x1F$\x01\x02");
    // Every line written whole, cut or filled; missing lines blanked, extra ones dropped.
    EXPECT_EQ(PoleDisplayCommands::frame({"ab", "Crème fraîche"}, 6, 2),
              "\x0B"
              "ab    \x1F$\x01\x02"
              "Cr\x8Ame ");
    // The missing second line becomes three blanks, still with its cursor move in front.
    EXPECT_EQ(PoleDisplayCommands::frame({"a"}, 3, 2),
              "\x0B"
              "a  \x1F$\x01\x02   ");
    EXPECT_EQ(PoleDisplayCommands::frame({"a", "b", "c"}, 2, 2),
              "\x0B"
              "a \x1F$\x01\x02"
              "b ");
}

}  // namespace
