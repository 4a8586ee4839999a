/*
 * Manages the children of a database or a node: lookup, insertion, deletion, enumeration, parallel
 * loading and record copying. A map by key owns the children, a key list gives their order, and a
 * list of raw pointers in that same order serves the snapshot copy. Every change must update all
 * three and raise m_childVersion, which enumerators compare. Public access takes the database's
 * reentrant lock and then calls InitializeIfNot, so the record is read before the children are
 * used. Deletions end in MarkOwnRecord, while AddChildInternal leaves the report to its caller.
 */
#include "savegame/tree/SGHolder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "platform/core/Log.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/storage/StorageService.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/NodeTypeHandler.h"
#include "savegame/tree/SGNode.h"

namespace Morvane::SaveGameSystem {

namespace {

constexpr const char* kChildKeyEmpty = "Child key cannot empty";

[[noreturn]] void ThrowIndexOutOfRange() {
    throw std::out_of_range(
        "Index was out of range. Must be non-negative and less than the size of the collection.");
}

}  // namespace

// ---- enumeration ----

SGNodeEnumerator::SGNodeEnumerator(std::shared_ptr<void> keepAlive, SGHolder* holder, bool exactOrder)
    : m_keepAlive(std::move(keepAlive)), m_holder(holder), m_exactOrder(exactOrder) {}

// The first call takes the database lock and keeps it between calls, so other threads wait until
// the enumeration ends. A recursive mutex must be released by the thread that locked it, so start
// and finish on one thread.
bool SGNodeEnumerator::MoveNext() {
    if (m_finished) return false;
    if (!m_started) {
        m_started = true;
        auto guard = m_holder->Lock();
        // Held along with the lock so that the mutex cannot be destroyed while it is locked.
        m_database = std::move(guard.database);
        m_lock = std::move(guard.lock);
        m_holder->InitializeIfNot();
        m_version = m_holder->m_childVersion;
        m_index = 0;
        m_mapIt = m_holder->m_dictChildNode.cbegin();
    } else if (m_version != m_holder->m_childVersion) {
        // The lock is reentrant, so the loop body can still add or delete children on this thread.
        // The version test catches that before a map iterator that may be stale is used.
        throw std::logic_error("Collection was modified; enumeration operation may not execute.");
    }
    if (m_exactOrder) {
        // Exact order follows the key list; the other branch walks the map in the map's own order.
        if (m_index < m_holder->m_listChildKey.size()) {
            m_current = m_holder->m_dictChildNode.at(m_holder->m_listChildKey[m_index++]);
            return true;
        }
    } else if (m_mapIt != m_holder->m_dictChildNode.cend()) {
        m_current = m_mapIt->second;
        ++m_mapIt;
        return true;
    }
    // Reaching the end releases the lock at once; a loop left early keeps it until Dispose or
    // destruction.
    Dispose();
    return false;
}

void SGNodeEnumerator::Dispose() {
    m_finished = true;
    m_current = nullptr;
    // Unlocked before the database reference goes, which may be the last one. A holder without a
    // database never got a lock, hence the test.
    if (m_lock.owns_lock()) m_lock.unlock();
    m_database.reset();
}

void SGNodeEnumerator::Reset() {
    throw std::logic_error("Reset is not supported.");
}

// ---- holder ----

SGHolder::Guard SGHolder::Lock() const {
    // The guard carries the database with the lock, keeping the mutex alive. When the database is
    // gone it comes back without a lock, and callers proceed unlocked.
    Guard g;
    g.database = HolderDatabase();
    if (g.database) g.lock = std::unique_lock<std::recursive_mutex>(g.database->Mutex());
    return g;
}

bool SGHolder::IsInitialized() const {
    auto g = Lock();
    return m_isInitialized;
}

void SGHolder::SetupDefaultChildren() {
    m_childKeySeq = SGConstant::defaultChildKeySeq;
    m_listChildKey.clear();
    m_listChildNode.clear();
    m_dictChildNode.clear();
    ++m_childVersion;
}

// The key must not be present yet: emplace would keep the old child while both lists grew. Callers
// look it up first. Order numbers are not reused after a deletion: with 4, 5 and 6 given out and 5
// deleted, the next child gets 7.
void SGHolder::AddChildInternal(const SGNodePtr& child) {
    child->m_childOrder = m_nextChildOrder++;
    m_dictChildNode.emplace(child->Key(), child);
    m_listChildKey.push_back(child->Key());
    // The raw pointer is valid as long as the map holds the child, so both must be removed
    // together.
    m_listChildNode.push_back(child.get());
    ++m_childVersion;
}

bool SGHolder::HasChild(std::string_view childKey) {
    // An empty key is simply absent here, without the error that TryGetChild logs.
    if (childKey.empty()) return false;
    auto g = Lock();
    InitializeIfNot();
    return m_dictChildNode.find(childKey) != m_dictChildNode.end();
}

int SGHolder::ChildCount() {
    auto g = Lock();
    InitializeIfNot();
    return static_cast<int>(m_listChildKey.size());
}

std::vector<std::string> SGHolder::ChildKeys() {
    auto g = Lock();
    InitializeIfNot();
    // Returned as a copy, so a caller can delete children while looping over the keys.
    return m_listChildKey;
}

SGNodePtr SGHolder::GetChildAt(int childIndex) {
    auto g = Lock();
    InitializeIfNot();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= m_listChildKey.size())
        ThrowIndexOutOfRange();
    return m_dictChildNode.at(m_listChildKey[static_cast<std::size_t>(childIndex)]);
}

SGNodePtr SGHolder::AddChild() {
    auto g = Lock();
    InitializeIfNot();
    std::string key;
    // Skips numbers already used as keys. With the sequence at 7 and a child named "8", it passes
    // 8, settles on 9 and stays there for the next call.
    do {
        if (m_childKeySeq == std::numeric_limits<std::int64_t>::max())
            throw std::overflow_error("Child key sequence exhausted");
        ++m_childKeySeq;
        key = std::to_string(m_childKeySeq);
    } while (m_dictChildNode.count(key) != 0);
    // The key is free, so the subscript creates the node.
    return (*this)[std::string_view(key)];
}

bool SGHolder::TryGetChild(std::string_view childKey, SGNodePtr& childNode) {
    childNode = nullptr;
    if (childKey.empty()) {
        platform::Log::Error(kChildKeyEmpty);
        return false;
    }
    auto g = Lock();
    InitializeIfNot();
    auto it = m_dictChildNode.find(childKey);
    if (it == m_dictChildNode.end()) return false;
    childNode = it->second;
    return true;
}

bool SGHolder::PathLookup(SGNodePtr& childNode, const std::string_view* keys, std::size_t count,
                          bool logEmptyList) {
    // Stays null unless the whole path resolves, so a partial match is not visible to the caller.
    childNode = nullptr;
    if (count == 0) {
        if (logEmptyList) platform::Log::Error("Child keys cannot empty");
        return false;
    }
    // One lock spans the whole walk, so no other thread can delete a node between the test and the
    // step into it.
    auto g = Lock();
    InitializeIfNot();
    if (keys[0].empty()) {
        platform::Log::Error(kChildKeyEmpty);
        return false;
    }
    auto it = m_dictChildNode.find(keys[0]);
    if (it == m_dictChildNode.end()) return false;
    SGNodePtr current = it->second;
    for (std::size_t i = 1; i < count; ++i) {
        if (keys[i].empty()) {
            platform::Log::Error(kChildKeyEmpty);
            return false;
        }
        // Tested first because the subscript creates missing nodes. For the path a, b, c with no b
        // under a, the lookup returns false and adds nothing.
        if (!current->HasChild(keys[i])) return false;
        current = (*current)[keys[i]];
    }
    childNode = current;
    return true;
}

bool SGHolder::TryGetChild(SGNodePtr& childNode, std::initializer_list<std::string_view> childKeys) {
    return PathLookup(childNode, childKeys.begin(), childKeys.size(), true);
}

bool SGHolder::TryGetChild(SGNodePtr& childNode, const std::vector<std::string>& childKeys) {
    std::vector<std::string_view> views(childKeys.begin(), childKeys.end());
    return PathLookup(childNode, views.data(), views.size(), true);
}

void SGHolder::DeleteChild(std::string_view childKey) {
    if (childKey.empty()) {
        platform::Log::Error(kChildKeyEmpty);
        return;
    }
    auto g = Lock();
    InitializeIfNot();
    auto it = m_dictChildNode.find(childKey);
    if (it == m_dictChildNode.end()) {
        platform::Log::Info("Has no child with this key to delete: " + std::string(childKey));
        return;
    }
    // Keeps the node alive past the erase from the map, which may drop the last other reference.
    SGNodePtr child = it->second;
    child->DeleteInternal();
    m_dictChildNode.erase(it);
    // The position is found once and used for both lists, which keeps them aligned. The search is
    // linear in the number of children.
    const auto at =
        std::find(m_listChildKey.begin(), m_listChildKey.end(), childKey) - m_listChildKey.begin();
    m_listChildKey.erase(m_listChildKey.begin() + at);
    m_listChildNode.erase(m_listChildNode.begin() + at);
    ++m_childVersion;
    MarkOwnRecord();
}

void SGHolder::DeleteChildAt(int childIndex) {
    auto g = Lock();
    InitializeIfNot();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= m_listChildKey.size())
        ThrowIndexOutOfRange();
    // Copied because DeleteChild erases the list element this key comes from.
    std::string key = m_listChildKey[static_cast<std::size_t>(childIndex)];
    DeleteChild(key);
}

void SGHolder::DeleteAllChild() {
    auto g = Lock();
    InitializeIfNot();
    // With nothing to delete, the record is not marked.
    if (m_dictChildNode.empty()) return;
    for (auto& [key, child] : m_dictChildNode) child->DeleteInternal();
    m_dictChildNode.clear();
    m_listChildKey.clear();
    m_listChildNode.clear();
    ++m_childVersion;
    MarkOwnRecord();
}

int SGHolder::DeleteAllChild(const std::function<bool(const SGNodePtr&)>& match) {
    auto g = Lock();
    InitializeIfNot();
    if (m_dictChildNode.empty()) return 0;
    // Matches are collected before anything is removed: erasing inside the loop would invalidate
    // its iterator, and a predicate that throws leaves the children unchanged. The predicate runs
    // under the lock and must not add or delete children of this holder.
    std::unordered_set<std::string> matched;
    for (auto& [key, child] : m_dictChildNode)
        if (match(child)) matched.insert(key);
    for (const auto& key : matched) {
        auto it = m_dictChildNode.find(key);
        it->second->DeleteInternal();
        m_dictChildNode.erase(it);
    }
    if (!matched.empty()) {
        // One pass over both lists; the other keys keep their order.
        std::size_t kept = 0;
        // With keys a, b, c, d and b matched, a stays, c moves to position 1 and d to 2, and the
        // lists shrink to 3.
        for (std::size_t i = 0; i < m_listChildKey.size(); ++i) {
            if (matched.count(m_listChildKey[i])) continue;
            // Skips moving a string onto itself, which could lose its content.
            if (kept != i) {
                m_listChildKey[kept] = std::move(m_listChildKey[i]);
                m_listChildNode[kept] = m_listChildNode[i];
            }
            ++kept;
        }
        m_listChildKey.resize(kept);
        m_listChildNode.resize(kept);
        ++m_childVersion;
    }
    MarkOwnRecord();
    return static_cast<int>(matched.size());
}

SGNodeEnumerator SGHolder::GetEnumerator() {
    // No lock is taken yet; the first MoveNext does that. KeepAlive holds the owner for as long as
    // the enumerator exists.
    return SGNodeEnumerator(KeepAlive(), this, false);
}

SGNodeEnumerator SGHolder::GetEnumerableExactOrder() {
    return SGNodeEnumerator(KeepAlive(), this, true);
}

// Both ends are included, so 2 to 4 loads three children. The children are gathered under the lock
// and loaded after its release, because the loading threads need it too.
void SGHolder::InitializeChildRange(int fromIndex, int toIndex) {
    std::vector<SGNodePtr> children;
    {
        auto g = Lock();
        InitializeIfNot();
        if (fromIndex < 0) ThrowIndexOutOfRange();
        if (toIndex < fromIndex) throw std::invalid_argument("FromIndex cannot larger toIndex");
        // The two tests above guarantee that toIndex is not negative, so the cast is exact.
        if (static_cast<std::size_t>(toIndex) >= m_listChildKey.size()) ThrowIndexOutOfRange();
        for (int i = fromIndex; i <= toIndex; ++i)
            children.push_back(m_dictChildNode.at(m_listChildKey[static_cast<std::size_t>(i)]));
    }
    LoadChildren(children);
}

void SGHolder::InitializeAllChild() {
    std::vector<SGNodePtr> children;
    {
        auto g = Lock();
        InitializeIfNot();
        for (const auto& key : m_listChildKey) children.push_back(m_dictChildNode.at(key));
    }
    LoadChildren(children);
}

// Loads records on several threads, the caller being one of them. Do not call it with the database
// lock held: the workers take that lock in IsInitialized, and the join would wait for them
// forever.
void SGHolder::LoadChildren(const std::vector<SGNodePtr>& children) {
    auto database = HolderDatabase();
    if (!database || children.empty()) return;
    StorageService& storage = database->GetStorageService();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto worker = [&] {
        for (;;) {
            if (failed.load()) return;
            // Each worker draws a different index, so no entry of the list is handled twice and a
            // slow record does not hold up the others.
            std::size_t i = next.fetch_add(1);
            if (i >= children.size()) return;
            const SGNodePtr& child = children[i];
            try {
                // A child without a node id has no record of its own, and a loaded one keeps its
                // current state.
                if (!child->HasNodeId() || child->IsInitialized()) continue;
                std::optional<JsonValue> record = storage.LoadNodeDataJsonNoLock(child->NodeId());
                child->FromJsonNodeInternal(record, false);
            } catch (...) {
                // An exception leaving a thread would end the program, so the first one is stored
                // and rethrown by the caller after the join. The failed flag stops the others
                // before their next child.
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!error) error = std::current_exception();
                failed.store(true);
                return;
            }
        }
    };
    // hardware_concurrency may return 0, so at least one is used. On 16 hardware threads, 3
    // children give 3 workers and 40 give 16, which the next line cuts to 8.
    unsigned count = std::max(
        1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(children.size())));
    count = std::min(count, 8u);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is the remaining worker.
    for (unsigned i = 1; i < count; ++i) threads.emplace_back(worker);
    worker();
    // The workers refer to locals of this function, so all must finish before it returns or
    // throws.
    for (auto& t : threads) t.join();
    if (error) std::rethrow_exception(error);
}

// Rebuilds the children from a record; the caller holds the database lock. A record without a
// child list leaves the holder empty.
void SGHolder::ReadChildren(const JsonValue& record, const std::shared_ptr<Database>& database,
                            const SGNodePtr& parent, const SGNodePtr& root) {
    m_dictChildNode.clear();
    m_listChildKey.clear();
    m_listChildNode.clear();
    ++m_childVersion;
    const JsonValue* source = record.Find(KeyDefine::listChild);
    if (!source) return;
    for (const auto& [key, entry] : source->Members()) {
        if (key.empty()) {
            platform::Log::Error("Record entry without a key is skipped");
            continue;
        }
        if (m_dictChildNode.count(key) != 0) {
            platform::Log::Error("Record entry with a repeated key is skipped: " + key);
            continue;
        }
        const JsonValue* typeValue = entry.Find(KeyDefine::nodeType);
        // A missing kind reads as 0, Undefined. A number without a name is kept as it is.
        auto type = static_cast<NodeType>(
            typeValue ? RecordNumbers::SaturateToInt32(RecordNumbers::ReadAsDouble(*typeValue)) : 0);
        const JsonValue* idValue = entry.Find(KeyDefine::nodeId);
        std::int64_t id = idValue ? RecordNumbers::ReadAsInt64(*idValue) : SGConstant::defaultNodeId;
        if (id != SGConstant::defaultNodeId && database) {
            // A node id names a record file; a damaged or crafted record must not
            // make two nodes share one, point below the first id or beyond the sequence.
            if (id <= SGConstant::defaultNodeIdSeq || id > database->m_nodeIdSeq ||
                !database->TryBindNodeId(id)) {
                platform::Log::Error("Record entry with an invalid node id is read without its record: " +
                                     key + " (nId " + std::to_string(id) + ")");
                // The child loses its id but keeps its key, kind and value.
                id = SGConstant::defaultNodeId;
            }
        }
        SGNodePtr child = parent ? SGNodePtr(std::make_shared<SGNode>(key, database, root, parent, type, id))
                                 : SGNodePtr(std::make_shared<SGNode>(key, database, SGNodePtr(), type, id));
        if (const JsonValue* value = entry.Find(KeyDefine::value))
            NodeTypeHandler::ImportJChildValueIntoNode(*value, *child, type);
        AddChildInternal(child);
    }
}

// The caller must hold the lock and have loaded the children, as neither is done here.
void SGHolder::SnapshotChildren(RecordSnapshot& snapshot) const {
    std::vector<RecordEntry>& entries = snapshot.Entries();
    const std::size_t count = m_listChildNode.size();
    entries.reserve(entries.size() + count);
    // Eight bytes a child is a starting guess; longer text makes the buffer grow.
    snapshot.Text().reserve(snapshot.Text().size() + count * 8);
    // The children's addresses are known ahead: fetching a few in advance
    // keeps the copy's memory waits overlapped, however the nodes lie in
    // memory. What every child gives (key, kind, id, order and the number
    // values) lies side by side in the node; a text or a decimal is fetched
    // when the child has one.
    auto prefetch = [](const SGNode* node) {
        // The range runs from m_key to the end of m_longValue, so moving either in SGNode changes
        // what is fetched.
        const char* from = reinterpret_cast<const char*>(&node->m_key);
        const char* to = reinterpret_cast<const char*>(&node->m_longValue + 1);
        for (; from < to; from += 64) __builtin_prefetch(from);
        // Covers the tail when the range does not start on a 64-byte boundary. From address 60 to
        // 160 the loop touches 60 and 124, and this line reaches 159 in the third block.
        __builtin_prefetch(to - 1);
    };
    constexpr std::size_t kAhead = 16;
    // Primes the first 16; the main loop then stays 16 ahead. With 20 children this fetches 0 to
    // 15, and steps 0 to 3 below fetch 16 to 19.
    for (std::size_t i = 0; i < count && i < kAhead; ++i) prefetch(m_listChildNode[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) prefetch(m_listChildNode[i + kAhead]);
        const SGNode& child = *m_listChildNode[i];
        // Made whole here, then copied once into the list.
        RecordEntry entry;
        snapshot.AddText(child.m_key, entry.keyAt, entry.keySize);
        entry.order = child.m_childOrder;
        entry.nodeType = static_cast<std::int32_t>(child.m_nodeType);
        entry.nodeId = child.m_nodeId;
        // Undefined and Object carry no value. The unsigned cast turns a negative kind into a
        // large number, so -1 goes to the handler, which logs it and stores no value.
        if (static_cast<std::uint32_t>(child.m_nodeType) > 1)
            NodeTypeHandler::ImportNodeIntoEntry(child, entry, snapshot);
        entries.push_back(entry);
    }
}

// ---- records ----

std::string SGHolder::ToJson() {
    auto record = ToJsonNode();
    // No record gives an empty text, which FromJsonInternal reads back as no record.
    return record ? JsonWriter::Write(*record) : std::string();
}

void SGHolder::FromJsonInternal(std::string_view text, bool setChanged) {
    if (text.empty()) {
        FromJsonNodeInternal(std::nullopt, setChanged);
        return;
    }
    FromJsonNodeInternal(JsonReader::Parse(text), setChanged);
}

void SGHolder::FromJson(std::string_view text) {
    // Skips the empty-text case of FromJsonInternal: the parser gets the text as it is, and the
    // holder is asked to report the change.
    FromJsonNodeInternal(JsonReader::Parse(text), true);
}

}  // namespace Morvane::SaveGameSystem
