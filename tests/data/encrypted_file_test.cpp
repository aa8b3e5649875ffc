/*
 * Checks the encrypted container that data files are saved in. As the sizes and hand-made
 * containers here show, the text is cut into length/8 + 1 blocks of 8 bytes. The lowest byte of
 * the last block's value counts the text bytes that block holds. Blocks are chained from zero
 * before encryption, and a 4-byte little-endian CRC of the text follows them. Loading must refuse
 * wrong keys, damage and bad sizes, while saving replaces the file whole. The buffer functions
 * report the room they need and write nothing without it.
 */
#include "data/encrypted_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/cipher.h"
#include "data/crc32.h"
#include "data/keys.h"
#include "support/scratch_dir.h"

namespace {

const std::string Key(DataFileKey);

// Least significant byte first, the byte order of the CRC trailer.
std::string LittleEndian(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
  return bytes;
}

// A container built by hand from plaintext blocks, so a test can write count bytes
// the saving code never would.
std::string HandMadeContainer(const std::vector<std::uint64_t>& plainBlocks, std::uint32_t crc) {
  const BlockCipher cipher(Key);
  std::string bytes;
  std::uint64_t chain = 0;
  for (std::uint64_t block : plainBlocks) {
    // Each plain block is XORed with the previous cipher block, starting from zero, before it is
    // encrypted, the chaining that loading undoes.
    chain = cipher.Encrypt(block ^ chain);
    std::uint8_t out[8];
    WriteBlock(chain, out);
    bytes.append(reinterpret_cast<const char*>(out), 8);
  }
  return bytes + LittleEndian(crc);
}

class EncryptedFile : public ::testing::Test {
protected:
  ScratchDir dir;

  // Saves through the real code and returns the file's bytes.
  std::string Save(const std::string& text, const std::string& name = "blotrix.dat") {
    const std::string path = dir.PathOf(name);
    EXPECT_TRUE(SaveEncryptedFile(path, text, Key));
    return ReadBytes(path);
  }

  // Loads bytes written as a file; on failure the output must be left alone.
  bool LoadBytes(const std::string& bytes, std::string& text, const std::string& key = Key) {
    const std::string path = dir.Write("loaded.dat", bytes);
    const std::string before = text;
    const bool loaded = static_cast<bool>(LoadEncryptedFile(path, text, key));
    if (!loaded) {
      EXPECT_EQ(text, before);
    }
    return loaded;
  }
};

TEST_F(EncryptedFile, ContainerSizesAndRoundTrip) {
  struct Case { std::size_t textLength, fileLength; };
  // With length/8 + 1 blocks, 7 bytes fit one block beside the count byte while 8 bytes need a
  // second block. For example, 13 bytes give 13/8 + 1 = 2 blocks, 16 bytes, and 20 bytes with the
  // trailer.
  for (const Case c : {Case{0, 12}, Case{1, 12}, Case{7, 12}, Case{8, 20}, Case{13, 20}, Case{16, 28}}) {
    std::string text;
    for (std::size_t i = 0; i < c.textLength; ++i) text += static_cast<char>('a' + i);
    const std::string file = Save(text);
    EXPECT_EQ(file.size(), c.fileLength) << "text of " << c.textLength;
    EXPECT_EQ(file.substr(file.size() - 4), LittleEndian(Crc32(text.data(), text.size())));
    // A stale value shows that loading replaces the output rather than appending to it.
    std::string loaded = "stale";
    EXPECT_TRUE(LoadBytes(file, loaded));
    EXPECT_EQ(loaded, text);
  }
  // The empty text is a single block holding only a count of 0, followed by a CRC of four zero
  // bytes.
  EXPECT_EQ(Save("").substr(8), std::string(4, '\0'));  // the CRC of nothing
}

TEST_F(EncryptedFile, BinaryTextSurvives) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 37);
  std::string loaded;
  EXPECT_TRUE(LoadBytes(Save(text), loaded));
  EXPECT_EQ(loaded, text);
}

TEST_F(EncryptedFile, EqualTextsOfWholeBlocksDifferOnlyInTheirExtraBlock) {
  const std::string text = "Game.Options.Sound=1\nlives=3\nn=\n";  // 32 bytes
  ASSERT_EQ(text.size() % 8, 0u);
  const std::string first = Save(text, "first.dat");
  const std::string second = Save(text, "second.dat");
  ASSERT_EQ(first.size(), second.size());
  // The extra block starts right after the 32 text bytes. The two saves agree before it and on the
  // CRC after it, and only its contents differ from save to save.
  const std::size_t extraBlock = text.size();
  EXPECT_EQ(first.substr(0, extraBlock), second.substr(0, extraBlock));
  EXPECT_NE(first.substr(extraBlock, 8), second.substr(extraBlock, 8));
  EXPECT_EQ(first.substr(extraBlock + 8), second.substr(extraBlock + 8));
  std::string a, b;
  EXPECT_TRUE(LoadBytes(first, a));
  EXPECT_TRUE(LoadBytes(second, b));
  EXPECT_EQ(a, text);
  EXPECT_EQ(b, text);
}

TEST_F(EncryptedFile, OtherKeyIsRejectedButLongerKeyTextIsTheSameKey) {
  const std::string file = Save("level#1.map=\"12345\"\n");
  std::string text = "untouched";
  EXPECT_FALSE(LoadBytes(file, text, std::string(ConfigFileKey)));
  // A longer key text loads because only its first eight bytes are used; a seven-byte one is a
  // different key.
  EXPECT_TRUE(LoadBytes(file, text, Key + "XYZ"));
  EXPECT_TRUE(LoadBytes(file, text, Key.substr(0, 8)));
  EXPECT_FALSE(LoadBytes(file, text, Key.substr(0, 7)));
}

// Any changed byte is caught by the count byte or the CRC. The one exception is the
// extra block of a text of whole blocks: its bytes carry no text, so a change there
// may leave the count at 0 and load the very same text.
TEST_F(EncryptedFile, SingleByteChangesAreRejected) {
  for (const std::string& text : {std::string("lives=3\nscore=12345\n"), std::string(24, 'x')}) {
    const std::string file = Save(text);
    // A text that does not fill whole blocks has no extra block, so its start is put past the
    // file's end and every position must be refused.
    const std::size_t extraBlock = text.size() % 8 == 0 ? text.size() : file.size();
    for (std::size_t pos = 0; pos < file.size(); ++pos) {
      for (const int flip : {0x01, 0x80, 0xFF}) {
        std::string damaged = file;
        damaged[pos] = static_cast<char>(damaged[pos] ^ flip);
        std::string loaded = "untouched";
        const bool inExtraBlock = pos >= extraBlock && pos < extraBlock + 8;
        if (inExtraBlock) {
          if (LoadBytes(damaged, loaded)) {
            EXPECT_EQ(loaded, text);
          }
        } else {
          EXPECT_FALSE(LoadBytes(damaged, loaded)) << "byte " << pos << " of " << text.size();
        }
      }
    }
  }
}

TEST_F(EncryptedFile, ShortFilesHoldTheEmptyTextOnlyWithAZeroTrailer) {
  for (std::size_t length = 0; length < 12; ++length) {
    std::string text = "untouched";
    // Fewer than 4 bytes cannot hold a trailer. From 4 to 11 bytes there is no whole block, so a
    // zero CRC, the CRC of nothing, makes the file the empty text, and any other trailer is
    // refused.
    const std::string zeroTrailer = std::string(length >= 4 ? length - 4 : 0, 'q') +
                                    std::string(std::min<std::size_t>(length, 4), '\0');
    EXPECT_EQ(LoadBytes(zeroTrailer, text), length >= 4) << length;
    EXPECT_EQ(text, length >= 4 ? "" : "untouched");
    std::string other = "untouched";
    EXPECT_FALSE(LoadBytes(std::string(length, '\1'), other)) << length;
  }
}

TEST_F(EncryptedFile, CountBytesOutOfRangeAreRejected) {
  // One block "abcdefg" + count; only counts 0 to 7 describe a text.
  for (const std::uint64_t count : {8ull, 0x7Full, 0x80ull, 0xFFull}) {
    std::string text = "untouched";
    // The high seven bytes hold "abcdefg" and the low byte the count. Seven is the most one block
    // can hold, so 8 and above are refused even with a matching CRC.
    const std::uint64_t block = 0x6162636465666700ull | count;
    EXPECT_FALSE(LoadBytes(HandMadeContainer({block}, Crc32("abcdefg", 7)), text)) << count;
  }
  std::string text;
  EXPECT_TRUE(LoadBytes(HandMadeContainer({0x6162636465666707ull}, Crc32("abcdefg", 7)), text));
  EXPECT_EQ(text, "abcdefg");
}

TEST_F(EncryptedFile, BytesBetweenLastBlockAndTrailerAreIgnored) {
  const std::string file = Save("lives=3\n");
  for (std::size_t extra = 1; extra < 8; ++extra) {
    std::string padded = file;
    // The extra bytes go just before the trailer; fewer than 8 make no whole block, so loading
    // drops them.
    padded.insert(padded.size() - 4, std::string(extra, '#'));
    std::string text;
    EXPECT_TRUE(LoadBytes(padded, text)) << extra;
    EXPECT_EQ(text, "lives=3\n");
  }
}

TEST_F(EncryptedFile, OversizedFilesAreRefused) {
  std::string text = "untouched";
  // One byte over MaxContainerSize is refused whatever it holds. A text of MaxContainerSize bytes
  // needs a larger container, so saving fails and creates nothing.
  EXPECT_FALSE(LoadBytes(std::string(MaxContainerSize + 1, '\0'), text));
  EXPECT_FALSE(SaveEncryptedFile(dir.PathOf("big.dat"), std::string(MaxContainerSize, 'x'), Key));
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("big.dat")));
}

TEST_F(EncryptedFile, MissingFileIsNotLoaded) {
  std::string text = "untouched";
  EXPECT_FALSE(LoadEncryptedFile(dir.PathOf("absent.dat"), text, Key));
  EXPECT_FALSE(LoadEncryptedFile(dir.Path().string(), text, Key));  // a directory
  EXPECT_EQ(text, "untouched");
}

TEST_F(EncryptedFile, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  const std::string path = dir.PathOf("blotrix.dat");
  ASSERT_TRUE(SaveEncryptedFile(path, "old text", Key));
  ASSERT_TRUE(SaveEncryptedFile(path, "new", Key));
  std::string text;
  EXPECT_TRUE(LoadEncryptedFile(path, text, Key));
  EXPECT_EQ(text, "new");
  // The directory holds exactly one entry, the saved file, with no temporary left from either
  // save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(EncryptedFile, FailedSaveLeavesWhatWasThere) {
  EXPECT_FALSE(SaveEncryptedFile(dir.PathOf("no/such/dir/blotrix.dat"), "x", Key));
  // A directory in the way cannot be replaced; it stays and no temporary remains.
  std::filesystem::create_directory(dir.PathOf("taken.dat"));
  EXPECT_FALSE(SaveEncryptedFile(dir.PathOf("taken.dat"), "x", Key));
  EXPECT_TRUE(std::filesystem::is_directory(dir.PathOf("taken.dat")));
  // Only the directory in the way remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(EncryptedBuffer, ReturnsLengthsAndWritesNothingWithoutRoom) {
  const std::uint8_t source[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::vector<std::uint8_t> out(16, 0xAA);
  // 13 bytes need two blocks, 16 bytes. With room for only 15, the call still returns 16 and
  // leaves the buffer untouched.
  EXPECT_EQ(EncryptBuffer(source, 13, out.data(), 15, Key), 16u);
  EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xAA));
  ASSERT_EQ(EncryptBuffer(source, 13, out.data(), 16, Key), 16u);

  const std::vector<std::uint8_t> cipher = out;
  std::vector<std::uint8_t> plain(16, 0xAA);
  // Seven bytes are not a whole block, so 0 comes back. With too little room, the needed 16 comes
  // back and nothing is written.
  EXPECT_EQ(DecryptBuffer(cipher.data(), 7, plain.data(), 16, Key), 0);
  EXPECT_EQ(DecryptBuffer(cipher.data(), 16, plain.data(), 15, Key), 16);
  EXPECT_EQ(DecryptBuffer(cipher.data(), 16, plain.data(), 0, Key), 16);
  EXPECT_EQ(plain, std::vector<std::uint8_t>(16, 0xAA));
  // With enough room, the text length 13 is returned, and the count byte lands at the end of the
  // output: 13 - 8 = 5 bytes in the last block.
  EXPECT_EQ(DecryptBuffer(cipher.data(), 16, plain.data(), 16, Key), 13);
  EXPECT_TRUE(std::equal(source, source + 13, plain.begin()));
  EXPECT_EQ(plain[15], 5);
}

}  // namespace
