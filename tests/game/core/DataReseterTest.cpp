/*
 * Runs the reseter over a list mixing resettable, plain, null, destroyed, failing and repeated
 * assets, once at creation and once on request. Counters share one order vector, which shows who
 * was reset and when.
 */
#include "game/core/DataReseter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/core/IResetable.h"

namespace Tarvix::Lumora::Tools {
namespace {

using engine::Entity;
using engine::LogLevel;

// An asset that records in `order` each time it is reset; it can be made to fail.
class Counter : public engine::Asset, public IResetable {
  public:
    void Reset() override {
        // Recorded before the throw, so a failing asset still proves that it was reached.
        order->push_back(name);
        if (fails) {
            throw std::runtime_error("corrupt data");
        }
        value = 0;
    }
    std::vector<std::string>* order = nullptr;
    bool fails = false;
    int value = 5;
};

class DataReseterTest : public engine::testing::RuntimeTest {
  protected:
    Counter& MakeCounter(const std::string& name, bool fails = false) {
        auto& counter = engine::Assets::Create<Counter>(name);
        counter.order = &order;
        counter.fails = fails;
        return counter;
    }
    std::vector<std::string> order;
};

TEST_F(DataReseterTest, ResetsTheResetableAssetsInListOrderWhenCreatedAndOnRequest) {
    Counter& first = MakeCounter("First");
    Counter& broken = MakeCounter("Broken", true);
    Counter& last = MakeCounter("Last");
    auto& plain = engine::Assets::Create<engine::Asset>("Plain");
    auto& gone = engine::Assets::Create<engine::Asset>("Gone");
    // The reference is taken while the asset is alive; after the destruction it stands for an
    // entry whose asset is gone.
    engine::Ref<engine::Asset> goneRef(&gone);
    engine::DestroyImmediate(&gone);

    DataReseter* reseter = nullptr;
    LoadScene("Boot", [&] {
        reseter = &Entity::Create("Data Reseter").AddComponent<DataReseter>();
        // Filled during construction, so the list is ready when the loading scene triggers the
        // first reset. "Last" is listed twice and is reset twice.
        reseter->_dataAssets = {&last, &plain, nullptr, goneRef, &broken, &first, &last};
    });
    EXPECT_EQ(order, (std::vector<std::string>{"Last", "Broken", "First", "Last"}));
    EXPECT_EQ(first.value, 0);
    EXPECT_EQ(last.value, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1U) << "a failing asset is logged, the others still reset";

    first.value = 3;
    // Emptied so that the next comparison sees the requested pass alone.
    order.clear();
    reseter->ResetDataAssets();
    EXPECT_EQ(order, (std::vector<std::string>{"Last", "Broken", "First", "Last"}));
    EXPECT_EQ(first.value, 0);
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools
