/*
 * Checks the static preferences front when its store is a single JSON item in a string-keyed
 * storage. A map held by shared pointer takes the place of that storage and outlives the store
 * opened over it, so closing the front and loading again over the same map plays a page reload.
 * The tests write and read through the front, then look into the map to see the text, the number
 * of writes and the copies put aside. Since the front is static, a test has to leave it closed, or
 * its values would leak into the next one.
 */
#include "platform/core/debug_log.h"
#include "platform/prefs/item_preference_store.h"
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace platform;

namespace {

/// What a page's localStorage holds, shared by the storages of successive "page loads".
struct Items {
    // The transparent comparator lets find() take a string_view without building a std::string
    // first.
    std::map<std::string, std::string, std::less<>> items;
    bool full = false; // every set fails, as with an exhausted quota
    // Counts successful sets; a refused one returns before the increment.
    int sets = 0;
};

class MapStorage final : public ItemStorage {
public:
    explicit MapStorage(std::shared_ptr<Items> items) : m_items(std::move(items)) {}

    [[nodiscard]] std::optional<std::string> get(std::string_view key) const override {
        const auto it = m_items->items.find(key);
        return it != m_items->items.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool set(std::string_view key, std::string_view value, std::string& error) override {
        if (m_items->full) {
            // This text has to travel through the store and the front into the log, where the
            // full-storage test looks for it.
            error = "QuotaExceededError";
            return false;
        }
        ++m_items->sets;
        m_items->items.insert_or_assign(std::string(key), std::string(value));
        return true;
    }
    void remove(std::string_view key) override {
        // Erasing a std::map entry directly by string_view needs C++23, so the entry is found
        // first and erased by iterator.
        if (const auto it = m_items->items.find(key); it != m_items->items.end()) {
            m_items->items.erase(it);
        }
    }
    [[nodiscard]] std::string name() const override { return "test storage"; }

private:
    std::shared_ptr<Items> m_items;
};

constexpr const char* kKey = "inkpass:/data/prefs";

/// Opens the front over the shared items, as a (re)loaded page does.
bool load(const std::shared_ptr<Items>& items) {
    auto store = ItemPreferenceStore::open(std::make_unique<MapStorage>(items), kKey);
    // Taken before the move, which gives the pointer away. A null store is still passed on: the
    // front then works from memory and the caller learns of it from the false result.
    const bool opened = store != nullptr;
    PlayerPrefs::open(std::move(store));
    return opened;
}

class ItemPrefs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(load(items)); }
    void TearDown() override { PlayerPrefs::close(); }
    // Closing commits what is pending, so a reload also carries over changes made after the last
    // save(). What the next load shows has come through the item, not from the front's memory.
    void reload() {
        PlayerPrefs::close();
        ASSERT_TRUE(load(items));
    }

    std::shared_ptr<Items> items = std::make_shared<Items>();
};

} // namespace

TEST_F(ItemPrefs, TypedValuesAwkwardKeysAndDeletesSurviveAReload) {
    // Quotes, braces, control characters, non-ASCII text and the empty key would each break the
    // JSON or the lookup if keys were not escaped and kept as plain data.
    const std::string keys[] = {"it's \"quoted\"", "100% sure_",    "{\"version\":2}",
                                "tab\t nl\n",      "没有找到key：", ""};
    int n = 0;
    for (const std::string& key : keys) {
        PlayerPrefs::setString(key, key + "|value");
        PlayerPrefs::setInt(key + "#int", ++n);
    }
    PlayerPrefs::setInt("gone", 1);
    PlayerPrefs::setString("both", "text");
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    PlayerPrefs::setInt("both", -2147483647 - 1); // the last write decides the type
    ASSERT_TRUE(PlayerPrefs::save());
    // Comes after the save, so only the commit made on closing can carry this delete into the
    // item.
    PlayerPrefs::deleteKey("gone");
    reload();
    n = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::getString(key), key + "|value");
        EXPECT_EQ(PlayerPrefs::getInt(key + "#int"), ++n);
        // Reading an int as a string gives the caller's default, not the number as text.
        EXPECT_EQ(PlayerPrefs::getString(key + "#int", "d"), "d");
    }
    EXPECT_FALSE(PlayerPrefs::hasKey("gone"));
    EXPECT_EQ(PlayerPrefs::getInt("both"), -2147483647 - 1);

    PlayerPrefs::deleteAll();
    // The wipe and this write are pending together. The wipe must take effect first, or the 3
    // would be lost with the old values.
    PlayerPrefs::setInt("after", 3);
    reload();
    EXPECT_FALSE(PlayerPrefs::hasKey("both"));
    EXPECT_EQ(PlayerPrefs::getInt("after"), 3);
}

TEST_F(ItemPrefs, AFrameIsOneWholeWriteOfTheItem) {
    // The count starts here, so writes made while opening do not matter.
    const int before = items->sets;
    PlayerPrefs::setInt("currentlevel", 4);
    PlayerPrefs::setString("brushlist", "0|1");
    PlayerPrefs::deleteKey("absent");
    ASSERT_TRUE(PlayerPrefs::save());
    EXPECT_EQ(items->sets, before + 1);
    // The comparison is on exact text: object keys come out sorted, and deleting a key that was
    // not there leaves no trace.
    EXPECT_EQ(items->items.at(kKey),
              R"({"values":{"brushlist":{"string":"0|1"},"currentlevel":{"int":4}},"version":1})");
    ASSERT_TRUE(PlayerPrefs::save()); // nothing pending: no write
    EXPECT_EQ(items->sets, before + 1);
}

TEST_F(ItemPrefs, AFullStorageKeepsTheLastCommitAndTheChangesPending) {
    PlayerPrefs::setInt("currentlevel", 1);
    ASSERT_TRUE(PlayerPrefs::save());
    const std::string committed = items->items.at(kKey);
    items->full = true;
    // Capturing starts after the good commit, so the single error counted below belongs to the two
    // failed saves: the second one fails as well but adds no line.
    LogCapture log;
    PlayerPrefs::setInt("currentlevel", 2);
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("QuotaExceededError"));
    EXPECT_EQ(items->items.at(kKey), committed);
    // Reads see the pending 2 while the item still holds the 1 of the last commit.
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 2);
    items->full = false;
    EXPECT_TRUE(PlayerPrefs::save());
    reload();
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 2);
}

TEST(ItemPrefsCorrupt, AnUnusableItemIsCopiedAsideLoggedAndAFreshStoreStarts) {
    // In order: empty, not JSON, cut off before its last two braces, not an object, no version, a
    // version other than 1, values that are not an object, an unknown type, two types for one key,
    // and an int given as text.
    const char* cases[] = {
        "",
        "not json",
        R"({"version":1,"values":{"a":{"int":1})",
        R"([1,2,3])",
        R"({"values":{}})",
        R"({"version":2,"values":{}})",
        R"({"version":1,"values":[]})",
        R"({"version":1,"values":{"a":{"float":1.5}}})",
        R"({"version":1,"values":{"a":{"int":1,"string":"x"}}})",
        R"({"version":1,"values":{"a":{"int":"1"}}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto items = std::make_shared<Items>();
        items->items[kKey] = text;
        // Shares the storage under a foreign key, so clearing or renaming more than the store's
        // own item would show up here.
        items->items["other page's item"] = "untouched";
        LogCapture log;
        ASSERT_TRUE(load(items));
        EXPECT_EQ(log.count(LogSeverity::Error), 1);
        EXPECT_TRUE(log.contains("moved it aside"));
        EXPECT_FALSE(PlayerPrefs::hasKey("a"));
        std::vector<std::string> kept;
        for (const auto& [key, value] : items->items) {
            if (key.starts_with(std::string(kKey) + ".corrupt-")) {
                kept.push_back(key);
                EXPECT_EQ(value, text);
                EXPECT_TRUE(log.contains(key));
            }
        }
        EXPECT_EQ(kept.size(), 1U);
        EXPECT_EQ(items->items.at("other page's item"), "untouched");

        // There is no save() here: the commit on closing must write a good item under the original
        // key, which the next load then reads.
        PlayerPrefs::setString("fresh", "works");
        PlayerPrefs::close();
        ASSERT_TRUE(load(items));
        EXPECT_EQ(PlayerPrefs::getString("fresh"), "works");
        PlayerPrefs::close();
    }
}

TEST(ItemPrefsCorrupt, TwoCorruptionsInOneSecondKeepBothAndAFullStorageKeepsTheItem) {
    auto items = std::make_shared<Items>();
    items->items[kKey] = "first";
    ASSERT_TRUE(load(items));
    PlayerPrefs::close();
    items->items[kKey] = "second";
    ASSERT_TRUE(load(items));
    PlayerPrefs::close();
    std::vector<std::string> kept;
    for (const auto& [key, value] : items->items) {
        // Whatever is not under the live key is a copy put aside. If the second copy reused the
        // first one's name, there would be one entry instead of two.
        if (key != kKey) {
            kept.push_back(value);
        }
    }
    EXPECT_EQ(kept.size(), 2U) << "a second copy in the same second takes a -2 name";

    // With no room for the copy the item stays as found and the game runs from memory.
    items->items[kKey] = "third";
    items->full = true;
    LogCapture log;
    EXPECT_FALSE(load(items));
    EXPECT_TRUE(log.contains("left as it is"));
    EXPECT_EQ(items->items.at(kKey), "third");
    EXPECT_FALSE(PlayerPrefs::isOpen());
    PlayerPrefs::close();
}

TEST(ItemPrefsValues, OutOfRangeIntsAreSkippedAndStrayBytesAreReplacedWithAWarning) {
    auto items = std::make_shared<Items>();
    // The two bad numbers lie one past either end of the int range. Each costs its own entry and
    // one warning; the item as a whole still counts as usable.
    items->items[kKey] =
        R"({"version":1,"values":{"big":{"int":2147483648},"low":{"int":-2147483649},"ok":{"int":5}}})";
    LogCapture log;
    ASSERT_TRUE(load(items));
    EXPECT_EQ(log.count(LogSeverity::Warning), 2);
    EXPECT_FALSE(PlayerPrefs::hasKey("big"));
    EXPECT_FALSE(PlayerPrefs::hasKey("low"));
    EXPECT_EQ(PlayerPrefs::getInt("ok"), 5);

    log.clear();
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one of them. The lone 0xFF is not valid UTF-8 and comes back as U+FFFD, the bytes EF BF BD.
    PlayerPrefs::setString("bytes", std::string("a\xff") + "b");
    EXPECT_TRUE(PlayerPrefs::save());
    EXPECT_EQ(log.count(LogSeverity::Warning), 1);
    PlayerPrefs::close();
    ASSERT_TRUE(load(items));
    EXPECT_EQ(PlayerPrefs::getString("bytes"), "a\xEF\xBF\xBD"
                                               "b");
    PlayerPrefs::close();
}
