/*
 * Checks that values written with RecordWriter come back unchanged through RecordReader, that
 * damaged, foreign or newer bytes are refused with a reason, and that an interrupted save leaves
 * the previous file whole. SampleMatch and SampleBytes supply one good record, and most tests read
 * it back or spoil a copy of it. WithVersions and Sealed build unusual bytes under a correct
 * checksum, so that a refusal has to come from a check other than the checksum. A reader hands out
 * values in the order they were written, so a change to SampleMatch must be matched in the tests
 * that read it. The last tests cover the Crc32, File and AtomicFileWriter classes directly.
 */
#include "TempFolder.h"

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Crc32.h"
#include "platform/system/File.h"
#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Must stay at least 2, since the version table takes LAYOUT - 1 as a readable earlier layout and
// 0 stands for no stated layout. It must also stay below 256, because Sealed stores it as one byte
// followed by a zero high byte.
constexpr uint16_t LAYOUT = 3; // the layout the records of these tests are written in

Bytes Text(std::string_view s)
{
    // Built from a string_view, so a literal's terminating zero is left out: "hello" becomes 5
    // bytes.
    return Bytes(s.begin(), s.end());
}

// A saved match in the shape the game writes it: per-player arrays, absent photos, then scalars.
RecordWriter SampleMatch()
{
    // The values are edge cases on purpose: a name with a multi-byte letter, an empty name, a
    // negative zero, an absent photo beside a present but empty one, and a negative int.
    RecordWriter w("GameData", LAYOUT);
    std::vector<std::string> names{"Ala", "Żaneta", ""};
    w.WriteStringArray(names);
    std::vector<float> red{1.0f, 0.25f, -0.0f};
    w.WriteFloatArray(red);
    // BeginArray states only the count; the three elements follow as separate writes and must
    // number exactly three.
    w.BeginArray(3);
    w.WriteBytes(Bytes{0x89, 'P', 'N', 'G'});
    w.WriteAbsent();
    w.WriteBytes(Bytes{});
    std::vector<int> fields{0, 44, -3};
    w.WriteIntArray(fields);
    w.WriteInt(2);
    w.WriteBool(true);
    w.WriteString("Standard");
    return w;
}

Bytes SampleBytes()
{
    return SampleMatch().ToBytes();
}

TEST(RecordFile, RoundTripKeepsEveryValue)
{
    // The reads below repeat SampleMatch's writes one for one; a read of another kind or out of
    // order would put the reader into its failed state.
    auto reader = RecordReader::FromBytes(SampleBytes(), "GameData", LAYOUT);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->type(), "GameData");
    EXPECT_EQ(reader->ReadStringArray(), (std::vector<std::string>{"Ala", "Żaneta", ""}));
    auto red = reader->ReadFloatArray();
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red[0], 1.0f);
    EXPECT_EQ(red[1], 0.25f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the float came back bit for
    // bit.
    EXPECT_TRUE(std::signbit(red[2]));
    // ReadArray yields the count alone, and the caller then reads that many elements itself.
    ASSERT_EQ(reader->ReadArray(), 3u);
    EXPECT_EQ(reader->ReadOptionalBytes(), (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(reader->ReadOptionalBytes(), std::nullopt);
    // An empty photo must come back as a value holding no bytes, distinct from the absent one
    // before it, which comes back as nullopt.
    auto empty = reader->ReadOptionalBytes();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(reader->ReadIntArray(), (std::vector<int>{0, 44, -3}));
    EXPECT_EQ(reader->ReadInt(), 2);
    EXPECT_TRUE(reader->ReadBool());
    EXPECT_EQ(reader->ReadString(), "Standard");
    EXPECT_TRUE(reader->Finish()) << reader->error();
}

TEST(RecordFile, SavedFileLoadsBack)
{
    TempFolder dir;
    std::string path = dir / "GameData.dat";
    std::string error;
    ASSERT_TRUE(SampleMatch().Save(path, &error)) << error;
    auto reader = RecordReader::Load(path, "GameData", LAYOUT, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->ReadStringArray().size(), 3u);
}

TEST(RecordFile, EveryDamagedFormIsNotARecord)
{
    const Bytes good = SampleBytes();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    cases.push_back({"truncated by one byte", Bytes(good.begin(), good.end() - 1)});
    cases.push_back({"only the header", Bytes(good.begin(), good.begin() + 20)});
    // The added byte lies after the checksum, so the reader has to notice that the file is longer
    // than its header says or that its last four bytes no longer match.
    cases.push_back({"trailing garbage", [&] {
                         Bytes b = good;
                         b.push_back(0);
                         return b;
                     }()});
    cases.push_back({"foreign magic", [&] {
                         Bytes b = good;
                         b[1] = 'X';
                         return b;
                     }()});
    cases.push_back({"text file", Text("<options><audio_muted>true</audio_muted></options>")});
    cases.push_back(
        {"PNG file", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                           'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 6, 0,  0,   0}});
    // Every single byte flipped in turn must be caught, header and checksum included.
    for (size_t i = 0; i < good.size(); ++i) {
        Bytes b = good;
        // 0x40 changes a single bit, which a CRC-32 detects wherever it falls. The checksum is not
        // resealed here, unlike in WithVersions.
        b[i] ^= 0x40;
        cases.push_back({"flipped byte", std::move(b)});
    }
    for (const auto& c : cases) {
        std::string error;
        auto reader = RecordReader::FromBytes(c.bytes, "GameData", LAYOUT, &error);
        EXPECT_FALSE(reader) << c.what;
        // Only the start of the message is fixed, so the reader may add the particular cause after
        // it.
        EXPECT_TRUE(error.starts_with(RecordReader::NOT_A_RECORD)) << c.what << ": " << error;
    }
}

// Rewrites the header's format and layout versions and reseals the checksum, as another
// version of the game would have written the file.
Bytes WithVersions(Bytes b, uint16_t format, uint16_t layout)
{
    // The two versions are 16-bit numbers stored low byte first, right after the eight bytes of
    // magic: layout 4 becomes 4, 0 at offsets 10 and 11.
    b[8] = static_cast<uint8_t>(format);
    b[9] = static_cast<uint8_t>(format >> 8);
    b[10] = static_cast<uint8_t>(layout);
    b[11] = static_cast<uint8_t>(layout >> 8);
    // The checksum covers everything before its own four bytes at the end. Without resealing, each
    // changed header would be refused as damage and the version rules would never be reached.
    uint32_t crc = Crc32::Compute({b.data(), b.size() - 4});
    for (int i = 0; i < 4; ++i)
        b[b.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

TEST(RecordFile, VersionsInTheHeaderTellReadableNewerAndUnknownRecords)
{
    enum Outcome { READS, NEWER, NOT_A_RECORD };
    struct Case {
        const char* what;
        uint16_t format, layout;
        Outcome outcome;
    };
    // A newer format wins over whatever its layout field says, so it is NEWER even with layout 0.
    // For formats this game knows, the layout must fit the format: format 1 has to leave it at 0
    // and the current format has to state one, otherwise the bytes are no record at all.
    const Case cases[] = {
        {"this game's layout", RecordFormat::VERSION, LAYOUT, READS},
        {"an earlier layout", RecordFormat::VERSION, LAYOUT - 1, READS},
        {"format 1, which states no layout", 1, RecordFormat::UNSTATED_LAYOUT, READS},
        {"a newer layout", RecordFormat::VERSION, LAYOUT + 1, NEWER},
        {"a newer format", RecordFormat::VERSION + 1, 1, NEWER},
        {"a newer format stating no layout", RecordFormat::VERSION + 1, 0, NEWER},
        {"format 0", 0, 0, NOT_A_RECORD},
        {"format 1 stating a layout", 1, 1, NOT_A_RECORD},
        {"this format stating no layout", RecordFormat::VERSION, 0, NOT_A_RECORD},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        const Bytes bytes = WithVersions(SampleBytes(), c.format, c.layout);
        std::string error;
        // Starts as true so that the reader must actively clear it for records that are readable
        // or broken; the Load check further down starts from false and so shows that it gets set.
        bool newer = true;
        auto reader = RecordReader::FromBytes(bytes, "GameData", LAYOUT, &error, &newer);
        EXPECT_EQ(bool(reader), c.outcome == READS) << c.what << ": " << error;
        EXPECT_EQ(newer, c.outcome == NEWER) << c.what;
        if (reader) {
            EXPECT_EQ(reader->layout(), c.layout) << c.what;
        } else {
            // A newer record is refused with the same opening words as a damaged one; the
            // NEWER_VERSION text within the message is what tells them apart.
            EXPECT_TRUE(error.starts_with(RecordReader::NOT_A_RECORD)) << error;
        }
        EXPECT_EQ(error.find(RecordReader::NEWER_VERSION) != std::string::npos, c.outcome == NEWER)
            << error;

        const std::string path = dir / "GameData.dat";
        ASSERT_TRUE(File::WriteAllBytes(path, bytes));
        EXPECT_EQ(RecordReader::IsNewer(path, "GameData", LAYOUT), c.outcome == NEWER) << c.what;
        // The type is part of the question: a newer GameData file does not count as a newer
        // Options file.
        EXPECT_FALSE(RecordReader::IsNewer(path, "Options", LAYOUT)) << c.what;
        newer = false;
        EXPECT_EQ(bool(RecordReader::Load(path, "GameData", LAYOUT, nullptr, &newer)),
                  c.outcome == READS);
        EXPECT_EQ(newer, c.outcome == NEWER) << c.what;
    }
}

TEST(RecordFile, ANewerGamesFileIsNeverWrittenOver)
{
    TempFolder dir;
    const std::string path = dir / "GameData.dat";
    const Bytes newer = WithVersions(SampleBytes(), RecordFormat::VERSION, LAYOUT + 1);
    ASSERT_TRUE(File::WriteAllBytes(path, newer));
    std::string error;
    // Save compares the file already there with the writer's own layout, so layout 3 may not
    // replace layout 4, and the bytes on disk stay as they were.
    EXPECT_FALSE(SampleMatch().Save(path, &error));
    EXPECT_NE(error.find(RecordReader::NEWER_VERSION), std::string::npos) << error;
    EXPECT_EQ(File::ReadAllBytes(path), newer);
    // A game of that layout writes over it, and this one over an older file, as ever.
    RecordWriter later("GameData", LAYOUT + 1);
    later.WriteInt(1);
    EXPECT_TRUE(later.Save(path));
    ASSERT_TRUE(File::WriteAllBytes(path, WithVersions(SampleBytes(), 1, 0)));
    EXPECT_TRUE(SampleMatch().Save(path));
}

TEST(RecordFile, AWriterWithoutALayoutWritesNothing)
{
    std::string error;
    // An empty result is how ToBytes reports failure, with the reason in error.
    EXPECT_TRUE(RecordWriter("GameData", RecordFormat::UNSTATED_LAYOUT).ToBytes(&error).empty());
    EXPECT_NE(error.find("layout"), std::string::npos) << error;
}

TEST(RecordFile, RecordOfAnotherTypeIsRefused)
{
    RecordWriter options("Options", LAYOUT);
    options.WriteBool(true);
    std::string error;
    EXPECT_FALSE(RecordReader::FromBytes(options.ToBytes(), "GameData", LAYOUT, &error));
    EXPECT_TRUE(error.starts_with(RecordReader::NOT_A_RECORD)) << error;
}

TEST(RecordFile, ReadsOfTheWrongKindFailForGood)
{
    auto reader = RecordReader::FromBytes(SampleBytes(), "GameData", LAYOUT);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ReadInt(), 0); // an array of strings comes first
    EXPECT_FALSE(reader->ok());
    EXPECT_NE(reader->error().find("expected int, found array"), std::string::npos)
        << reader->error();
    // The string array is still next in the record, yet the read gives an empty one: after the
    // first mismatch the reader stays failed and returns default values. A caller can therefore
    // read everything and check once at the end.
    EXPECT_EQ(reader->ReadStringArray(), std::vector<std::string>{});
    EXPECT_FALSE(reader->Finish());
}

TEST(RecordFile, ValuesLeftOverFailFinish)
{
    auto reader = RecordReader::FromBytes(SampleBytes(), "GameData", LAYOUT);
    ASSERT_TRUE(reader);
    reader->ReadStringArray();
    EXPECT_TRUE(reader->ok());
    // Reading too little is no error for ok(), only for Finish(), which is why a loader has to end
    // with Finish() to learn that it took the whole record.
    EXPECT_FALSE(reader->Finish());
    EXPECT_NE(reader->error().find("left over"), std::string::npos);
}

// Checksums are sealed honestly here: the damage is in lengths a writer could never produce.
Bytes Sealed(const std::string& type, const Bytes& payload)
{
    // Builds the file by hand: magic, format, layout, a one-byte type length, the type, a
    // four-byte payload length, the payload, then the checksum over all of that. The type may have
    // at most 255 characters, and multi-byte numbers go low byte first.
    Bytes b(std::begin(RecordFormat::MAGIC), std::end(RecordFormat::MAGIC));
    b.insert(b.end(), {RecordFormat::VERSION, 0, LAYOUT, 0, static_cast<uint8_t>(type.size())});
    b.insert(b.end(), type.begin(), type.end());
    uint32_t n = static_cast<uint32_t>(payload.size());
    b.insert(b.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
    b.insert(b.end(), payload.begin(), payload.end());
    uint32_t crc = Crc32::Compute(b);
    b.insert(b.end(), {uint8_t(crc), uint8_t(crc >> 8), uint8_t(crc >> 16), uint8_t(crc >> 24)});
    return b;
}

TEST(RecordFile, LengthsBeyondThePayloadAreRefusedWithoutAllocating)
{
    struct Case {
        const char* what;
        Bytes payload;
    };
    // Each payload is a kind tag followed by its data, with lengths and counts in four bytes, low
    // byte first. The array's 0, 0, 0, 0x40 means 0x40000000, or 1,073,741,824 elements, where
    // only one int follows; the byte string claims 9 bytes and has 3.
    const Case cases[] = {
        {"string of 4 GiB", {RecordFormat::STRING, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"bytes longer than the rest", {RecordFormat::BYTES, 9, 0, 0, 0, 1, 2, 3}},
        {"array of a billion ints",
         {RecordFormat::ARRAY, 0, 0, 0, 0x40, RecordFormat::INT, 1, 0, 0, 0}},
        {"int cut short", {RecordFormat::INT, 1, 2}},
        {"bool of 2", {RecordFormat::BOOL, 2}},
    };
    for (const auto& c : cases) {
        auto reader = RecordReader::FromBytes(Sealed("T", c.payload), "T", LAYOUT);
        // The envelope is correct, so opening succeeds; the false length must be caught by the
        // typed read that follows.
        ASSERT_TRUE(reader) << c.what;
        // The first payload byte is the kind tag, so each case gets the read that matches its kind
        // and fails on the length or value, not on a kind mismatch.
        switch (c.payload[0]) {
        case RecordFormat::STRING:
            reader->ReadString();
            break;
        case RecordFormat::BYTES:
            reader->ReadBytes();
            break;
        case RecordFormat::ARRAY:
            reader->ReadIntArray();
            break;
        case RecordFormat::INT:
            reader->ReadInt();
            break;
        default:
            reader->ReadBool();
            break;
        }
        EXPECT_FALSE(reader->ok()) << c.what;
    }
}

TEST(RecordFile, InvalidTypeTagWritesNothing)
{
    std::string error;
    // The tag is refused when it is empty, holds a space or runs to 65 characters.
    EXPECT_TRUE(RecordWriter("", LAYOUT).ToBytes(&error).empty());
    EXPECT_TRUE(RecordWriter("has space", LAYOUT).ToBytes(&error).empty());
    EXPECT_TRUE(RecordWriter(std::string(65, 'x'), LAYOUT).ToBytes(&error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(Crc32, MatchesTheZipChecksum)
{
    EXPECT_EQ(Crc32::Compute(Text("123456789")), 0xCBF43926u);
    // With no input the starting value of all ones is inverted straight back, giving 0.
    EXPECT_EQ(Crc32::Compute({}), 0u);
    // Update takes a finished checksum and carries on from it, so data fed in pieces gives the
    // same result as in one go.
    EXPECT_EQ(Crc32::Update(Crc32::Compute(Text("1234")), Text("56789")), 0xCBF43926u);
}

// One bit at a time, straight from the polynomial: slow, and plainly right.
uint32_t BitwiseCrc32(std::span<const uint8_t> bytes)
{
    // Starts from all ones, works from the lowest bit up and inverts at the end, the usual form of
    // CRC-32. For a first byte of 0 the low bit is 1, so step one gives 0x7FFFFFFF ^ 0xEDB88320 =
    // 0x92477CDF.
    uint32_t crc = ~0u;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

TEST(Crc32, AgreesWithThePolynomialAtEveryLengthAndAlignment)
{
    // The odd 11 bytes leave a tail of 3 after whole groups of eight, and the buffer easily holds
    // the furthest slice below, 7 + 100003 bytes.
    std::vector<uint8_t> bytes(4 * 1024 * 1024 + 11);
    // A fixed seed makes the bytes the same on each run, so a failure can be repeated. The
    // multiplication wraps modulo 2^32, and the top byte is taken because the low bits of such a
    // generator repeat quickly.
    uint32_t x = 12345;
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    // The offsets shift the start off an eight-byte boundary, and the lengths sit just below, on
    // and above 8 and 64, where a routine taking several bytes a step switches to its tail.
    for (size_t offset : {0, 1, 3, 7})
        for (size_t length : {1, 7, 8, 9, 63, 64, 65, 4096, 100003}) {
            std::span<const uint8_t> part(bytes.data() + offset, length);
            EXPECT_EQ(Crc32::Compute(part), BitwiseCrc32(part)) << offset << "+" << length;
        }
    // A save's worth of photos, in one go and in two pieces.
    const uint32_t whole = BitwiseCrc32(bytes);
    EXPECT_EQ(Crc32::Compute(bytes), whole);
    std::span<const uint8_t> all(bytes);
    // 777 is 97 eights and one more, so the second piece begins out of step with the first.
    EXPECT_EQ(Crc32::Update(Crc32::Compute(all.first(777)), all.subspan(777)), whole);
}

// ---------------------------------------------------------------- files

TEST(File, ExistsReadDelete)
{
    TempFolder dir;
    std::string path = dir / "Options.dat";
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::ReadAllBytes(path));
    EXPECT_TRUE(File::Delete(path)); // nothing there is fine
    ASSERT_TRUE(File::WriteAllBytes(path, Text("hello")));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllBytes(path), Text("hello"));
    // The limit of 4 is below the 5 bytes of "hello", and the read fails outright instead of
    // returning a shortened content.
    EXPECT_FALSE(File::ReadAllBytes(path, nullptr, 4)); // over the limit
    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(dir.path().string())); // a folder is not a file
}

TEST(File, WriteIntoMissingFolderFailsWithAReason)
{
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(File::WriteAllBytes(dir / "no/such/folder/GameData.dat", Text("x"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileWriter, UncommittedWriteLeavesTheOldContent)
{
    TempFolder dir;
    std::string path = dir / "GameData.dat";
    ASSERT_TRUE(File::WriteAllBytes(path, Text("old")));
    {
        // The scope matters: the writer is destroyed without a commit at its end, which must drop
        // the new content. Until then a reader of the path sees the old file.
        AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Write(Text("new content")));
        EXPECT_EQ(File::ReadAllBytes(path), Text("old"));
    }
    EXPECT_EQ(File::ReadAllBytes(path), Text("old"));
    EXPECT_FALSE(File::Exists(path + ".tmp"));
}

size_t TemporariesBeside(const TempFolder& dir)
{
    size_t n = 0;
    // Matched by the start of the name, so temporaries with any ending after .tmp are counted.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("GameData.dat.tmp")) ++n;
    return n;
}

using AtomicFileWriterDeathTest = ::testing::Test;

// A real crash: a child process writes the new content and dies before the rename.
TEST(AtomicFileWriterDeathTest, CrashBeforeRenameLeavesTheOldContent)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must see this test's folder
    TempFolder dir;
    std::string path = dir / "GameData.dat";
    ASSERT_TRUE(SampleMatch().Save(path));
    const auto before = File::ReadAllBytes(path);

    // std::_Exit ends the child without running destructors, so the writer gets no chance to tidy
    // up, as in a crash. Code 7 is reached only after a successful Write; a failed one exits with
    // 1 and fails the test, so an unwritten file can't pass for a survived crash.
    EXPECT_EXIT(
        {
            AtomicFileWriter writer(path);
            RecordWriter newer("GameData", LAYOUT);
            newer.WriteString("a newer match");
            if (writer.Write(newer.ToBytes())) std::_Exit(7);
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(7), "");

    EXPECT_EQ(File::ReadAllBytes(path), before);
    EXPECT_EQ(TemporariesBeside(dir), 1u); // the crash left its temporary file behind
    auto reader = RecordReader::Load(path, "GameData", LAYOUT);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ReadStringArray().size(), 3u);

    // The next save goes through beside it; the next start of the game removes the leftover.
    RecordWriter next("GameData", LAYOUT);
    next.WriteInt(5);
    ASSERT_TRUE(next.Save(path));
    EXPECT_EQ(RecordReader::Load(path, "GameData", LAYOUT)->ReadInt(), 5);
    // Exactly one is removed: the crashed child's file. The save just above left none of its own,
    // having put its content in place under the final name.
    EXPECT_EQ(AtomicFileWriter::RemoveStaleTemporaries(path), 1);
    EXPECT_EQ(TemporariesBeside(dir), 0u);
}

} // namespace

// ToBytes leaves the writer usable, while TakeBytes is called on an rvalue and uses it up, so b
// must not be written to or read afterwards. Two writers given the same calls let both routes be
// compared byte for byte.
TEST(RecordWriterTest, FinishingInPlaceGivesTheSameFile)
{
    RecordWriter a("GameData", LAYOUT);
    RecordWriter b("GameData", LAYOUT);
    std::vector<uint8_t> photo(100000, 7);
    for (RecordWriter* w : {&a, &b}) {
        w->Reserve(photo.size());
        w->WriteString("Zażółć");
        w->WriteBytes(photo);
        w->WriteInt(-3);
    }
    std::vector<uint8_t> copied = a.ToBytes();
    std::vector<uint8_t> taken = std::move(b).TakeBytes();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken, copied);
    // Eight bytes a step and the tail bytes give the classic check value.
    EXPECT_EQ(Crc32::Update(Crc32::Compute(Text("1234")), Text("56789")), 0xCBF43926u);
}
