// The AES routines of the save files and the database password file.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/security/SaveGameSettings.h"
#include "savegame/security/SgPassManager.h"
#include "tests/support/ErrorOf.h"

using namespace Morvane::SaveGameSystem::Security;
namespace fs = std::filesystem;

namespace {

using testsupport::ErrorOf;

// Checks the AES helpers on their own first, then the password file that is built on them. Key
// handling, text, byte and integer forms, and decryption into a reused buffer use memory only. The
// password tests each make a TempFolder, call GetOrCreateDbPassInFile on a path inside it, and
// decrypt the stored text with the key from GetP to compare. The folder's name joins the process
// id with a shared counter, so tests and parallel runs stay apart, and its destructor deletes it.
class TempFolder {
public:
    TempFolder() {
        path = fs::temp_directory_path() /
               ("sg_sec_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left. The folder itself is not
        // created here, so a test that writes into it directly must create it first.
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

}  // namespace

TEST(SaveEncryption, SettingsHoldThePermanentSecrets) {
    const auto& s = SaveGameSettings::Current();
    EXPECT_EQ(s.defaultIV, "po_ve_lurk_dim38");
    EXPECT_EQ(s.masterKeyFormat.size(), 38u);
    EXPECT_EQ(s.passwordCharacters.size(), 72u);
    // A set drops duplicates, so an equal size proves that no character occurs twice.
    EXPECT_EQ(std::set<char>(s.passwordCharacters.begin(), s.passwordCharacters.end()).size(), 72u);
    for (char c : s.passwordCharacters)
        EXPECT_TRUE(c > ' ' && c <= '~' && c != '"' && c != '\'' && c != '\\') << c;
    EXPECT_EQ(SgPassManager::GetP("0").size(), 32u);
    EXPECT_EQ(SgPassManager::GetP("0"), "Mv7#qT2x0kR9!pW4z@Lc08nH$sB5&dJ0");
    // Comes after the reads above, so the refusal does not depend on another test having used the
    // settings first.
    EXPECT_FALSE(SaveGameSettings::Override(SaveGameSettings{}));  // in use: frozen
    EXPECT_EQ(std::string(SGAesEncrypt::GetIV().begin(), SGAesEncrypt::GetIV().end()), "po_ve_lurk_dim38");
}

TEST(SaveEncryption, KeysAreFixedTo32Characters) {
    // Short text keys are filled with spaces and long ones cut, both to 32 characters.
    EXPECT_EQ(SGAesEncrypt::ValidateAndFixKeyString("abcde"), "abcde" + std::string(27, ' '));
    EXPECT_EQ(SGAesEncrypt::ValidateAndFixKeyString(std::string(40, 'k')), std::string(32, 'k'));
    Bytes five = SGAesEncrypt::GetKeyBytes("abcde");
    EXPECT_EQ(std::string(five.begin(), five.end()), "abcde" + std::string(27, ' '));
    Bytes nonAscii = SGAesEncrypt::GetKeyBytes("é金x");
    // Each non-ASCII character becomes one question mark, however many UTF-8 bytes it has. Text
    // keys that differ only in such characters can therefore end up as the same key.
    EXPECT_EQ(std::string(nonAscii.begin(), nonAscii.begin() + 3), "??x");
    EXPECT_EQ(ErrorOf([] { SGAesEncrypt::ValidateAndFixKeyString(""); }), "Key cannot null or empty");
    // Byte keys get no padding or cutting: 16 bytes are refused, where a 16-character text key
    // would be filled up.
    EXPECT_EQ(ErrorOf([] { SGAesEncrypt::ValidateKeyBytes(Bytes(16, 1)); }), "Key must have a length of 32");
    EXPECT_EQ(ErrorOf([] { SGAesEncrypt::ValidateKeyBytes(Bytes()); }), "Key cannot null or empty");
    // A 5-character text key is the same key as its 32-byte padded form.
    Bytes cipher = SGAesEncrypt::EncryptStringToBytes("hello", "abcde");
    EXPECT_EQ(SGAesEncrypt::DecryptBytesToString(cipher, five), "hello");
}

TEST(SaveEncryption, EmptyAndTextForms) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(SGAesEncrypt::EncryptString("", key), "");
    EXPECT_EQ(SGAesEncrypt::DecryptString("", key), "");
    EXPECT_TRUE(SGAesEncrypt::EncryptStringToBytes("", key).empty());
    EXPECT_EQ(SGAesEncrypt::DecryptBytesToString(Bytes(), key), "");
    // The byte form refuses empty input, while the string forms above treat it as empty text.
    EXPECT_EQ(ErrorOf([&] { SGAesEncrypt::DecryptBytes(Bytes(), key); }), "CipherBytes null!");
    std::string b64 = SGAesEncrypt::EncryptString("Tiền 金币", key);
    EXPECT_EQ(b64.size() % 4, 0u);
    EXPECT_EQ(SGAesEncrypt::DecryptString(b64, key), "Tiền 金币");
    EXPECT_THROW(SGAesEncrypt::DecryptString("not base64!", key), std::exception);
    EXPECT_THROW(SGAesEncrypt::DecryptString(b64, std::string("another key")), std::exception);
    // Empty bytes still encrypt to one 16-byte block of padding, unlike empty text, which stays
    // empty.
    EXPECT_EQ(SGAesEncrypt::EncryptBytes(Bytes(), key).size(), 16u);
    EXPECT_EQ(SGAesEncrypt::DecryptInt(SGAesEncrypt::EncryptInt(-123456, key), key), -123456);
    AesTransform enc = SGAesEncrypt::CreateEncryptor(key);
    AesTransform dec = SGAesEncrypt::CreateDecryptor(key);
    Bytes data{1, 2, 3};
    // The inner call encrypts and the outer one decrypts. Three bytes do not fill a block, so the
    // padding has to be added and removed again.
    EXPECT_EQ(SGAesEncrypt::PerformCryptography(SGAesEncrypt::PerformCryptography(data, enc), dec), data);
}

// One buffer decrypts record after record: shorter plain texts shrink it, longer
// ones grow it, and each time it holds exactly that record.
TEST(SaveEncryption, DecryptIntoAReusedBuffer) {
    const Bytes key = SGAesEncrypt::GetKeyBytes("record key");
    // Declared outside the loop so that each record meets the previous one's contents: the sizes
    // go 100, 2, 5000, 0, and leftover bytes would show in the comparison.
    Bytes plain;
    for (const std::string& text :
         {std::string(100, 'a'), std::string("{}"), std::string(5000, 'z'), std::string()}) {
        SGAesEncrypt::DecryptBytes(SGAesEncrypt::EncryptBytes(Bytes(text.begin(), text.end()), key), key,
                                   plain);
        EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
    }
    EXPECT_THROW(SGAesEncrypt::DecryptBytes(Bytes(), key, plain), std::invalid_argument);
    // Sixteen bytes are a whole block, so the length is valid and the failure has to come from the
    // decryption.
    EXPECT_THROW(SGAesEncrypt::DecryptBytes(Bytes(16, 1), key, plain), std::exception);
}

TEST(SaveEncryption, PasswordFileIsCreatedOnceAndReadBack) {
    TempFolder dir;
    // Neither the temporary folder nor "sub" exists yet, so the call has to create the whole path.
    const std::string file = (dir.path / "sub" / "dbp.dat").string();
    std::string pass = SgPassManager::GetOrCreateDbPassInFile(file, "0");
    EXPECT_EQ(pass.size(), 32u);
    for (char c : pass) EXPECT_NE(SaveGameSettings::Current().passwordCharacters.find(c), std::string::npos);
    EXPECT_TRUE(fs::exists(file));
    auto text = platform::FileSystem::ReadAllText(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(SGAesEncrypt::DecryptString(*text, SgPassManager::GetP("0")), pass);
    // A second call must read the stored password. A new one would make records written under the
    // first unreadable.
    EXPECT_EQ(SgPassManager::GetOrCreateDbPassInFile(file, "0"), pass);
    EXPECT_NE(SgPassManager::RandomDbPass(), SgPassManager::RandomDbPass());
}

TEST(SaveEncryption, BlankFileGetsANewPasswordAndBadTextThrows) {
    TempFolder dir;
    fs::create_directories(dir.path);
    const std::string file = (dir.path / "dbp.dat").string();
    // Whitespace alone counts as no password yet, so a new one is made. Other text that cannot be
    // decrypted throws instead of being replaced.
    platform::FileSystem::WriteAllText(file, "  \n\t");
    std::string pass = SgPassManager::GetOrCreateDbPassInFile(file, "0");
    EXPECT_EQ(pass.size(), 32u);
    EXPECT_EQ(SgPassManager::GetOrCreateDbPassInFile(file, "0"), pass);

    platform::FileSystem::WriteAllText(file, "this is not base64");
    // With a usable backup left in place the call would recover from it and not throw.
    fs::remove(platform::BackupPath(file));
    EXPECT_THROW(SgPassManager::GetOrCreateDbPassInFile(file, "0"), std::exception);
    // Read with another id's master key: undecryptable.
    EXPECT_THROW(SgPassManager::GetOrCreateDbPassInFile(file, "other"), std::exception);
    EXPECT_EQ(ErrorOf([] { SgPassManager::GetOrCreateDbPassInFile("", "0"); }), "File path cannot empty!");
    // A bare file name has no directory part and is refused.
    EXPECT_EQ(ErrorOf([] { SgPassManager::GetOrCreateDbPassInFile("dbp.dat", "0"); }),
              "Directory path cannot empty!");
}

TEST(SaveEncryption, DamagedPasswordFileFallsBackToItsBackup) {
    TempFolder dir;
    const std::string file = (dir.path / "dbp.dat").string();
    std::string pass = SgPassManager::GetOrCreateDbPassInFile(file, "0");
    // The backup holds the previous version; make it the good one and damage the main file.
    fs::copy_file(file, platform::BackupPath(file), fs::copy_options::overwrite_existing);
    // Has to follow the copy above, or the backup would hold the damaged text too.
    platform::FileSystem::WriteAllText(file, "garbage==");
    EXPECT_EQ(SgPassManager::GetOrCreateDbPassInFile(file, "0"), pass);
    // The main file was put back.
    auto text = platform::FileSystem::ReadAllText(file);
    EXPECT_EQ(SGAesEncrypt::DecryptString(*text, SgPassManager::GetP("0")), pass);
    // A missing main file is also served from the backup and does not lead to a new password.
    fs::remove(file);
    EXPECT_EQ(SgPassManager::GetOrCreateDbPassInFile(file, "0"), pass);
}
