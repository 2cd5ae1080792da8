/*
 * Drives a WeighingSession by hand, with no scale attached, through the states a cashier can bring
 * about. A session combines the product begun, the state of the device and the last reading into a
 * verdict with a message for the panel. take() gives a priced line when the verdict is Ready; it
 * then drops the product and waits for the scale to be emptied before it will give another.
 * takeTyped() makes the same line from a weight entered by hand. The static weighedLine() and
 * soldByWeight() need no session.
 */
#include "sale/weighing_session.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "sale/scale_label.h"

namespace {

using Verdict = WeighingSession::Verdict;
using Status = ScaleReading::Status;

// The barcode is the one the product is stored under, with zeros where a label has the weight.
Product tomatoes() {
    Product product;
    product.id = QStringLiteral("prod_0278");
    product.name = QStringLiteral("Loose Tomatoes");
    product.barcode = QStringLiteral("2200001000001");
    product.sellingPrice = 1200.0;
    return product;
}

// Builds readings with a status that comes from the scale itself, such as over or under range,
// where the grams may be missing.
ScaleReading reading(Status status, std::optional<std::int64_t> grams) {
    ScaleReading r;
    r.status = status;
    r.grams = grams;
    return r;
}

// A session over a connected scale of 15 kg, weighing tomatoes.
class WeighingSessionTest : public ::testing::Test {
protected:
    // There is no reading yet, so a test must call weigh() before a take can succeed.
    void SetUp() override {
        m_session.setDeviceState(DeviceState::Connected);
        m_session.begin(tomatoes());
    }

    void weigh(std::int64_t grams) { m_session.setReading(ScaleReading::stable(grams)); }

    // The capacity is in grams and belongs to the range: 15'000 can still be taken, 15'001 cannot.
    WeighingSession m_session{15'000};
};

TEST_F(WeighingSessionTest, AWeightIsTakenOnlyWhenStableAboveZeroAndWithinRange) {
    struct Case {
        const char* name;
        DeviceState state;
        std::optional<ScaleReading> reading;
        Verdict verdict;
        QString message;
    };
    // Too heavy is reached in two ways: by grams above the capacity, or by the scale reporting it
    // without a weight. A connected scale that has sent nothing counts as not responding, and a
    // fault shows the text that came with the reading.
    const std::vector<Case> cases = {
        {"stable", DeviceState::Connected, ScaleReading::stable(532), Verdict::Ready, "Stable"},
        {"at the capacity", DeviceState::Connected, ScaleReading::stable(15'000), Verdict::Ready,
         "Stable"},
        {"moving", DeviceState::Connected, ScaleReading::moving(530), Verdict::Moving, "Moving"},
        {"moving without a weight", DeviceState::Connected, ScaleReading::moving(std::nullopt),
         Verdict::Moving, "Moving"},
        {"empty", DeviceState::Connected, ScaleReading::stable(0), Verdict::Empty,
         "Place the item on the scale"},
        {"over the capacity", DeviceState::Connected, ScaleReading::stable(15'001),
         Verdict::OverRange, "Too heavy for the scale"},
        {"over range", DeviceState::Connected, reading(Status::OverRange, std::nullopt),
         Verdict::OverRange, "Too heavy for the scale"},
        {"below zero", DeviceState::Connected, reading(Status::UnderRange, -20), Verdict::BelowZero,
         "Scale below zero: empty it and zero it"},
        {"a fault", DeviceState::Connected,
         ScaleReading::refused(QStringLiteral("The scale weighs in \"oz\": set it to kg")),
         Verdict::Fault, "The scale weighs in \"oz\": set it to kg"},
        {"not responding", DeviceState::NotResponding, std::nullopt, Verdict::NotResponding,
         "Scale not responding"},
        {"still connecting", DeviceState::Connecting, std::nullopt, Verdict::NotResponding,
         "Scale not responding"},
        {"connected without a reading yet", DeviceState::Connected, std::nullopt,
         Verdict::NotResponding, "Scale not responding"},
    };
    for (const Case& c : cases) {
        // Each row needs a new session, because a successful take drops the product and then waits
        // for a lift, which would change the verdict of the rows after it.
        WeighingSession session(15'000);
        session.begin(tomatoes());
        session.setDeviceState(c.state);
        session.setReading(c.reading);
        EXPECT_EQ(session.verdict(), c.verdict) << c.name;
        EXPECT_EQ(session.message(), c.message) << c.name;
        const std::optional<Product> line = session.take();
        EXPECT_EQ(line.has_value(), c.verdict == Verdict::Ready) << c.name;
        // A refused take keeps the product on the panel.
        EXPECT_EQ(session.product().has_value(), c.verdict != Verdict::Ready) << c.name;
    }
}

TEST_F(WeighingSessionTest, TheLineIsTheOneAWeightLabelOfTheSameWeightMakes) {
    weigh(532);
    const std::optional<Product> line = m_session.take();
    ASSERT_TRUE(line.has_value());
    const ScaleLabel label =
        ScaleLabel::read(QStringLiteral("2200001005327"), ScaleLabelRule::demoRules());
    ASSERT_EQ(label.reading, ScaleLabel::Reading::Label);
    const Product labelLine = label.lineProduct(tomatoes());
    EXPECT_EQ(line->name, "Loose Tomatoes 0.532 kg");
    EXPECT_EQ(line->name, labelLine.name);
    EXPECT_DOUBLE_EQ(line->sellingPrice, 638.40);
    // Compared exactly, not within a tolerance: the weighed line and the label's line must come to
    // the same double, so that the two ways of selling cannot differ in a sale.
    EXPECT_EQ(line->sellingPrice, labelLine.sellingPrice);
    EXPECT_EQ(line->id, "prod_0278");
    EXPECT_EQ(line->barcode, tomatoes().barcode);
    // The weighing ends with the take.
    EXPECT_FALSE(m_session.product().has_value());

    // Weight times price per kilogram, to the cent.
    Product cheap = tomatoes();
    cheap.sellingPrice = 333.33;
    // One gram at 333.33 is 0.33333, charged as 0.33. For 12.345 kg the product is 4114.95885,
    // which goes up to 4114.96.
    EXPECT_DOUBLE_EQ(WeighingSession::weighedLine(cheap, 1).sellingPrice, 0.33);
    EXPECT_EQ(WeighingSession::weighedLine(cheap, 12'345).name, "Loose Tomatoes 12.345 kg");
    EXPECT_DOUBLE_EQ(WeighingSession::weighedLine(cheap, 12'345).sellingPrice, 4114.96);
    // A tie goes up, as on a label: 0.750 kg at 12.34 is 9.255.
    cheap.sellingPrice = 12.34;
    EXPECT_DOUBLE_EQ(WeighingSession::weighedLine(cheap, 750).sellingPrice, 9.26);
}

TEST_F(WeighingSessionTest, TheItemMustBeLiftedBeforeTheNextTakeAndTheSameWeightCountsAgain) {
    weigh(532);
    ASSERT_TRUE(m_session.take().has_value());
    EXPECT_TRUE(m_session.awaitingLift());

    // The same item still on the scale, or a new weighing begun before it is lifted: no take,
    // so one weight never makes two lines.
    m_session.begin(tomatoes());
    // A change of weight is not a lift. Even 900 g after 532 g may be a second item laid beside
    // the first, so the session goes on waiting until the scale reads empty.
    for (const ScaleReading& still :
         {ScaleReading::stable(532), ScaleReading::moving(540), ScaleReading::stable(900)}) {
        m_session.setReading(still);
        EXPECT_EQ(m_session.verdict(), Verdict::LiftFirst);
        EXPECT_EQ(m_session.message(), "Lift the item off the scale, then place the next one");
        EXPECT_FALSE(m_session.take().has_value());
    }
    // A scale that stops answering meanwhile has not seen the item lifted.
    m_session.setDeviceState(DeviceState::NotResponding);
    // A missing reading must not be mistaken for an empty scale, or unplugging the scale would
    // allow the same bag to be taken twice.
    m_session.setReading(std::nullopt);
    m_session.setDeviceState(DeviceState::Connected);
    weigh(532);
    EXPECT_EQ(m_session.verdict(), Verdict::LiftFirst);

    // Lifted, then a second bag of exactly the same weight: taken again, not zero.
    weigh(0);
    EXPECT_FALSE(m_session.awaitingLift());
    // The product begun before the lift is still there, so the session asks for an item and the
    // next stable weight can be taken without another begin().
    EXPECT_EQ(m_session.verdict(), Verdict::Empty);
    weigh(532);
    const std::optional<Product> again = m_session.take();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->name, "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(again->sellingPrice, 638.40);

    // Lifting counts whatever the scale says on the way: a moving zero, or below zero.
    m_session.begin(tomatoes());
    m_session.setReading(ScaleReading::moving(0));
    EXPECT_FALSE(m_session.awaitingLift());
    weigh(700);
    ASSERT_TRUE(m_session.take().has_value());
    m_session.begin(tomatoes());
    // The status is enough here: the reading has no grams, yet the wait for a lift ends.
    m_session.setReading(reading(Status::UnderRange, std::nullopt));
    EXPECT_FALSE(m_session.awaitingLift());
}

TEST_F(WeighingSessionTest, AnItemAlreadyOnTheScaleIsReadyAtOnce) {
    // The weight came before the panel opened: no change of weight is needed to take it.
    WeighingSession session(15'000);
    session.setDeviceState(DeviceState::Connected);
    session.setReading(ScaleReading::stable(1250));
    // A good weight without a product gives no line. The refusal leaves the reading in place, so
    // begin() alone makes the session ready.
    EXPECT_FALSE(session.take().has_value());
    session.begin(tomatoes());
    EXPECT_EQ(session.verdict(), Verdict::Ready);
    EXPECT_EQ(session.take()->name, "Loose Tomatoes 1.250 kg");
}

TEST_F(WeighingSessionTest, ATypedWeightMakesTheSameLineAndLeavesTheScaleAlone) {
    // A typed weight has to work while the scale is silent, which is when it is needed. It must
    // still be above zero and within the capacity.
    m_session.setDeviceState(DeviceState::NotResponding);
    EXPECT_FALSE(m_session.takeTyped(0).has_value());
    EXPECT_FALSE(m_session.takeTyped(-5).has_value());
    EXPECT_FALSE(m_session.takeTyped(15'001).has_value());
    // The three refusals before this kept the product, or there would be nothing left to make a
    // line from.
    const std::optional<Product> typed = m_session.takeTyped(532);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->name, "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(typed->sellingPrice, 638.40);
    // The scale took no part in this line, so there is no item to lift. The product is gone all
    // the same, which is why the same typed weight is refused the second time.
    EXPECT_FALSE(m_session.awaitingLift());
    EXPECT_FALSE(m_session.product().has_value());
    EXPECT_FALSE(m_session.takeTyped(532).has_value());
}

TEST_F(WeighingSessionTest, EveryChangeIsSignalledForTheView) {
    // The spy is attached after SetUp(), so the calls made there are not counted.
    QSignalSpy changes(&m_session, &WeighingSession::changed);
    weigh(532);
    EXPECT_EQ(m_session.reading(), ScaleReading::stable(532));
    m_session.setDeviceState(DeviceState::Connected);
    ASSERT_TRUE(m_session.take().has_value());
    m_session.begin(tomatoes());
    m_session.cancel();
    // The total fits one signal for each of five calls: weigh, setDeviceState, take, begin and
    // cancel. Setting Connected again is among them, although the state was already Connected.
    EXPECT_EQ(changes.count(), 5);
    EXPECT_FALSE(m_session.product().has_value());
}

TEST(WeighingSession, SoldByWeightUnderAWeightLabelsItemCodeOrByTheList) {
    const std::vector<ScaleLabelRule> rules = ScaleLabelRule::demoRules();
    const std::vector<QString> listed = {QStringLiteral("4000417020000")};
    struct Case {
        const char* name;
        std::optional<QString> barcode;
        bool byWeight;
    };
    // With the demo rules a product is sold by weight when its barcode is a weight label's code
    // with a zero weight and a correct check digit. 2200001005327 carries 532 g, so it is one
    // bag's label and not the code of a product. The list is a second way in, for barcodes that no
    // weight rule covers.
    const Case cases[] = {
        {"stored under a weight label's item code", QStringLiteral("2200001000001"), true},
        {"a weight label itself", QStringLiteral("2200001005327"), false},
        {"stored under a price label's item code", QStringLiteral("2100101000003"), false},
        {"a wrong check digit", QStringLiteral("2200001000002"), false},
        {"in the list", QStringLiteral("4000417020000"), true},
        {"an ordinary barcode", QStringLiteral("6150000010005"), false},
        {"no barcode", std::nullopt, false},
    };
    for (const Case& c : cases) {
        Product product = tomatoes();
        product.barcode = c.barcode;
        EXPECT_EQ(WeighingSession::soldByWeight(product, rules, listed), c.byWeight) << c.name;
    }
    Product stored = tomatoes();
    // The barcode of the first row again: without rules or a list nothing marks it as weighed
    // goods.
    EXPECT_FALSE(WeighingSession::soldByWeight(stored, {}, {}));
}

}  // namespace
