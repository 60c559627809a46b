/*
 * Keeps the purchases in one JSON file and holds no copy in memory: queries and changes read it
 * afresh through read(), and a change rewrites it whole through write(). Content that fails a
 * check goes to moveAside(), which renames the file so that the next write starts a new one.
 * Failures to read, move or write are logged through m_problem.
 */
#include "platform/sdk/local_store_account.h"

#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/sdk/sdk_data_folder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
constexpr int kVersion = 1;

// Windows allows no colon in a file name. Without dashes and colons the time reads
// 20270101T120000.000Z, and its first 15 characters end just before the milliseconds.
std::string compactStamp() {
    std::string stamp = SdkDataFolder::utcTimestamp(); // 2027-01-01T12:00:00.000Z
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    return stamp.substr(0, 15) + "Z"; // 20270101T120000Z
}

} // namespace

LocalStoreAccount::LocalStoreAccount(fs::path file, std::function<void(std::string)> problem)
    : m_file(std::move(file)), m_problem(std::move(problem)) {}

std::vector<LocalStoreAccount::Purchase> LocalStoreAccount::read() {
    std::error_code error;
    if (!fs::exists(m_file, error)) {
        return {};
    }
    const auto text = readTextFile(m_file);
    if (!text) {
        // Unreadable now (permissions, a directory): left as it is, nothing owned this time.
        m_problem("Local store: cannot read the account " + m_file.string() +
                  "; no purchases this time");
        return {};
    }
    std::vector<Purchase> purchases;
    try {
        const Json root = parseJson(*text);
        if (!root.is_object() || root.value("version", 0) != kVersion ||
            !root.contains("purchases") || !root["purchases"].is_array()) {
            moveAside("not an account record");
            return {};
        }
        for (const Json& entry : root["purchases"]) {
            // One bad entry rejects the whole file: the purchases read before it are not returned
            // either.
            if (!entry.is_object() || !entry.contains("product") || !entry["product"].is_string()) {
                moveAside("a purchase without a product");
                return {};
            }
            Purchase p;
            p.product = entry["product"].get<std::string>();
            // Both fields may be absent, but one of the wrong type makes value() throw, which the
            // catch below treats as malformed JSON.
            p.time = entry.value("time", "");
            p.finished = entry.value("finished", false);
            purchases.push_back(std::move(p));
        }
    } catch (const std::exception&) {
        moveAside("malformed JSON");
        return {};
    }
    return purchases;
}

void LocalStoreAccount::moveAside(const std::string& why) {
    const std::string base = m_file.string() + ".corrupt-" + compactStamp();
    fs::path target = base;
    std::error_code error;
    // Takes the first free name, so an earlier copy is not overwritten: with two from the same
    // second already there, the third ends in -3.
    for (int n = 2; fs::exists(target, error); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(m_file, target, error);
    if (error) {
        m_problem("Local store: the account " + m_file.string() + " cannot be used (" + why +
                  ") and cannot be moved aside (" + error.message() + ")");
        return;
    }
    m_problem("Local store: the account " + m_file.string() + " cannot be used (" + why +
              "); kept as " + target.string() + ", starting empty");
}

bool LocalStoreAccount::write(const std::vector<Purchase>& purchases) {
    // An explicit array, so that an empty list is saved as [], which read() accepts; a default
    // Json would be saved as null and rejected.
    Json list = Json::array();
    for (const Purchase& p : purchases) {
        list.push_back({{"product", p.product}, {"time", p.time}, {"finished", p.finished}});
    }
    const Json root = {{"version", kVersion}, {"purchases", list}};
    std::error_code error;
    if (m_file.has_parent_path()) {
        fs::create_directories(m_file.parent_path(), error);
    }
    // Beside the account, so that the rename stays within one folder and can replace the old file
    // in one step.
    const fs::path temp = m_file.string() + ".new";
    {
        // The block closes the stream before the rename, since Windows may refuse to rename an
        // open file. The flush precedes the test so that an error on buffered bytes is seen in
        // time.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << root.dump() << '\n';
        out.flush();
        if (!out) {
            m_problem("Local store: cannot write the account " + temp.string());
            fs::remove(temp, error);
            return false;
        }
    }
    fs::rename(temp, m_file, error);
    if (error) {
        m_problem("Local store: cannot write the account " + m_file.string() + " (" +
                  error.message() + ")");
        fs::remove(temp, error);
        return false;
    }
    return true;
}

// Unfinished purchases count too: owning starts with record(), not with finish().
std::vector<std::string> LocalStoreAccount::owned() {
    std::vector<std::string> ids;
    for (const Purchase& p : read()) {
        ids.push_back(p.product);
    }
    return ids;
}

std::vector<std::string> LocalStoreAccount::unfinished() {
    std::vector<std::string> ids;
    for (const Purchase& p : read()) {
        if (!p.finished) {
            ids.push_back(p.product);
        }
    }
    return ids;
}

bool LocalStoreAccount::owns(const std::string& productId) {
    const auto ids = owned();
    return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

bool LocalStoreAccount::record(const std::string& productId) {
    auto purchases = read();
    const bool known = std::any_of(purchases.begin(), purchases.end(),
                                   [&](const Purchase& p) { return p.product == productId; });
    if (known) {
        return true; // owned already: a product is bought once
    }
    purchases.push_back(Purchase{productId, SdkDataFolder::utcTimestamp(), false});
    return write(purchases);
}

// An unknown or already finished product causes no write. If the write fails, the entry on disk
// stays unfinished, so unfinished() lists it again.
void LocalStoreAccount::finish(const std::string& productId) {
    auto purchases = read();
    bool changed = false;
    for (Purchase& p : purchases) {
        if (p.product == productId && !p.finished) {
            p.finished = true;
            changed = true;
        }
    }
    if (changed) {
        write(purchases);
    }
}

} // namespace platform
