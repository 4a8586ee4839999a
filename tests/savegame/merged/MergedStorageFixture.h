/*
 * Lets tests run the same checks over the four merged-file storages and look at or forge the files
 * beneath them. To forge a file, WriteContent turns each record text into a stored value with
 * ValueOf, joins the values with ContentTextOf and wraps the result with FileText. StoredValues
 * and StoredRecords undo those steps in reverse. At each step the kind's MergedLayout picks the
 * branch, and the key comes from the password in the database folder unless the caller passes
 * another.
 */
#pragma once
// Databases on the merged-file storages, in a temp data folder with the
// dispatcher running and no writer thread (the test steps the cycles), plus a
// decoder of "db.dat" written from the file formats alone (Base64, AES, JSON),
// so the tests check the files independently of the storage's own code.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/storage/merged/StorageService_FileMerge.h"
#include "savegame/storage/merged/StorageService_FileMerge2.h"
#include "savegame/storage/merged/StorageService_FileMerge3.h"
#include "savegame/storage/merged/StorageService_FileMerge4.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

namespace Morvane::SaveGameSystem::Testing {

struct MergedKind {
    const char* name;  // also the folder under SaveGame/
    // Builds a new storage at each call, because the Database made in Open takes ownership of it.
    std::function<std::unique_ptr<StorageService_FileMergeBase>()> make;
    MergedLayout layout;
};

// Tests also pick kinds by position, such as [1] for the pair-text FileMerge2 and [3] for
// FileMerge4, so new kinds belong at the end.
inline const std::vector<MergedKind>& MergedKinds() {
    // The table is built once and shared by all tests in the process. The storage location is read
    // inside each lambda, when a database is opened, so a table built under one test's folder does
    // not tie later tests to it.
    static const std::vector<MergedKind> kinds = {
        {"FileMerge",
         [] { return std::make_unique<StorageService_FileMerge>(SaveGame::CurrentStorageLocation(), false); },
         StorageService_FileMerge::MakeLayout()},
        {"FileMerge2",
         [] {
             return std::make_unique<StorageService_FileMerge2>(SaveGame::CurrentStorageLocation(), false);
         },
         StorageService_FileMerge2::MakeLayout()},
        {"FileMerge3",
         [] {
             return std::make_unique<StorageService_FileMerge3>(SaveGame::CurrentStorageLocation(), false);
         },
         StorageService_FileMerge3::MakeLayout()},
        {"FileMerge4",
         [] {
             return std::make_unique<StorageService_FileMerge4>(SaveGame::CurrentStorageLocation(), false);
         },
         StorageService_FileMerge4::MakeLayout()},
    };
    return kinds;
}

using Records = std::vector<std::pair<std::string, std::string>>;  // name, record text

// Some captured line holds the text.
inline bool AnyLogHolds(const platform::LogCapture& logs, const std::string& part) {
    for (const auto& t : logs.Texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

class MergedStorageTest : public SaveStorageTest {
public:
    DatabasePtr Open(const MergedKind& kind, const std::string& id = "0") {
        DatabasePtr db = std::make_shared<Database>(id, kind.make());
        db->OpenDatabase();
        return db;
    }
    static StorageService_FileMergeBase& Merged(const DatabasePtr& db) {
        // The cast is unchecked, so it holds only for databases whose storage came from a
        // MergedKind.
        return static_cast<StorageService_FileMergeBase&>(db->GetStorageService());
    }
    fs::path MergedFolder(const MergedKind& kind, const std::string& id = "0") const {
        // For the kind "FileMerge" and the id "0" this gives SaveGame/FileMerge/db.0 under the
        // test root.
        return root / "SaveGame" / kind.name / ("db." + id);
    }
    fs::path DbFile(const MergedKind& kind) const { return MergedFolder(kind) / "db.dat"; }
    Security::Bytes Key(const MergedKind& kind, const std::string& id = "0") const {
        // The password is looked up again at each call and not cached here, so the key follows a
        // password file that a test has replaced.
        std::string pass = Security::SgPassManager::GetOrCreateDbPassInFile(
            (MergedFolder(kind, id) / "dbp.dat").string(), id);
        return Security::SGAesEncrypt::GetKeyBytes(pass);
    }
    // Returns the number of the cycle after which nothing is pending, counting from 1, or -1 when
    // the limit runs out. One cycle runs before the first check, so the result is never 0.
    static int CyclesUntilWritten(const DatabasePtr& db, int limit = 40) {
        for (int i = 1; i <= limit; ++i) {
            Merged(db).RunWriterCycle();
            if (!db->HasChangesNeedWriteToStorage()) return i;
        }
        return -1;
    }

    // ---- the file formats, by hand ----

    // key: the record key to encrypt with (the database's own when empty).
    std::string FileText(const MergedKind& kind, const std::string& contentText,
                         Security::Bytes key = {}) const {
        // A layout that leaves the file as plain text ignores the key here; a foreign key then has
        // effect only through ValueOf.
        if (!kind.layout.encryptFile) return contentText;
        return Security::SGAesEncrypt::EncryptString(contentText, key.empty() ? Key(kind) : key);
    }
    std::string ValueOf(const MergedKind& kind, const std::string& recordText,
                        Security::Bytes key = {}) const {
        // This is the inner of two layers: it encodes one record, while FileText treats the joined
        // content as a whole.
        switch (kind.layout.value) {
            case MergedLayout::Value::RecordText:
                return recordText;
            case MergedLayout::Value::Encrypted:
                return Security::SGAesEncrypt::EncryptString(recordText, key.empty() ? Key(kind) : key);
            case MergedLayout::Value::Base64:
                return platform::Base64Encode(std::string_view(recordText));
        }
        return recordText;
    }
    static std::string ContentTextOf(const MergedKind& kind, const Records& values) {
        std::string out;
        if (kind.layout.content == MergedLayout::Content::PairText) {
            // The records {db, X} and {n.101, Y} become "db,X,n.101,Y". Nothing is escaped, so a
            // comma in a name or value would shift every pair after it; Base64 text has none.
            for (const auto& [name, value] : values) out += (out.empty() ? "" : ",") + name + "," + value;
            return out;
        }
        JsonValue object = JsonValue::MakeObject();
        // Each value goes in as a JSON string, not as a nested object, so a record text that is
        // itself JSON appears with its quotes escaped.
        for (const auto& [name, value] : values) object.Add(name, JsonValue::MakeString(value));
        return JsonWriter::Write(object);
    }
    // Writes "db.dat" holding these records (name, record text) in the layout's form.
    void WriteContent(const MergedKind& kind, const Records& records, const Security::Bytes& key = {}) const {
        // The same key serves the values and the file, so a foreign key affects whichever layer
        // the layout encrypts. The function returns nothing because ASSERT_TRUE can only be used
        // in a void function.
        Records values;
        for (const auto& [name, text] : records) values.emplace_back(name, ValueOf(kind, text, key));
        ASSERT_TRUE(platform::FileSystem::WriteAllText(DbFile(kind),
                                                       FileText(kind, ContentTextOf(kind, values), key)));
    }
    // The stored values (not decoded) of "db.dat", in file order.
    Records StoredValues(const MergedKind& kind) const {
        auto text = platform::FileSystem::ReadAllText(DbFile(kind));
        // A missing or empty file counts as holding no records, so a comparison fails in the test
        // without trying to decrypt nothing.
        if (!text || text->empty()) return {};
        std::string content = *text;
        if (kind.layout.encryptFile) content = Security::SGAesEncrypt::DecryptString(content, Key(kind));
        Records out;
        if (kind.layout.content == MergedLayout::Content::PairText) {
            std::vector<std::string> pieces;
            std::size_t from = 0;
            for (;;) {
                // "db,QUJD,n.101,RA==" splits into four pieces and so two pairs. The last piece
                // has no comma after it, and substr with npos takes the rest of the text.
                auto comma = content.find(',', from);
                pieces.push_back(content.substr(from, comma == std::string::npos ? comma : comma - from));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            // A last piece without a partner is dropped: three pieces give one pair.
            for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) out.emplace_back(pieces[i], pieces[i + 1]);
            return out;
        }
        const JsonValue parsed = JsonReader::Parse(content);
        for (const auto& [name, value] : parsed.Members()) out.emplace_back(name, value.StringValue());
        return out;
    }
    // The records of "db.dat", decoded, in file order.
    Records StoredRecords(const MergedKind& kind) const {
        Records out;
        for (const auto& [name, value] : StoredValues(kind)) {
            // The encryption of the whole file is already gone by now; only the encoding of the
            // single value is left. Record text passes through unchanged.
            std::string text = value;
            if (kind.layout.value == MergedLayout::Value::Encrypted)
                text = Security::SGAesEncrypt::DecryptString(value, Key(kind));
            else if (kind.layout.value == MergedLayout::Value::Base64) {
                auto bytes = platform::Base64Decode(value);
                // The marker keeps the record in the list, so a bad value shows up in a failed
                // comparison under its own name.
                text = bytes ? std::string(bytes->begin(), bytes->end()) : "<bad base64>";
            }
            out.emplace_back(name, text);
        }
        return out;
    }
};

}  // namespace Morvane::SaveGameSystem::Testing
