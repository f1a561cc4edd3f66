// The Windows resource script, compiled by windres to a .res file and read back: which
// resources it holds, the icon group, and the version block (fixed part and tree order).

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "make_icon/byte_io.h"

namespace {

// Runs windres on the resource script, splits the .res file into records and checks them against
// fixed values and the icon file. The compile step runs once and hands back either an error text
// or the parsed resources, which the fixture shares with its tests. Resource data stays raw bytes
// until a test needs it: the version block is then parsed recursively into a tree of nodes, and
// the icon group is read in place. The parsers throw on sizes that disagree; during the compile
// step that becomes the error text, and in a test it fails that test.
const std::filesystem::path kResourceScript = AMBRENA_SOURCE_DIR "/assets/version/ambrena.rc";
const std::filesystem::path kIconFile = AMBRENA_SOURCE_DIR "/assets/icon/ambrena.ico";
// The build passes these in as macros. An empty path, or one ending in NOTFOUND as CMake's find
// commands leave it, means there is no windres, and the tests then fail with a hint.
constexpr std::string_view kWindres = AMBRENA_WINDRES;
constexpr const char* kPreprocessor = AMBRENA_RC_PREPROCESSOR;

constexpr std::uint32_t kRtIcon = 3;
constexpr std::uint32_t kRtGroupIcon = 14;
constexpr std::uint32_t kRtVersion = 16;
constexpr std::uint32_t kLanguageNeutral = 0;
constexpr std::uint32_t kEnglishUnitedStates = 0x0409;
constexpr std::uint32_t kUnicodeCodePage = 0x04B0;  // 1200, UTF-16LE
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedInfoSize = 52;  // bytes, VS_FIXEDFILEINFO
constexpr std::uint32_t kVersionOne = 0x00010000;  // 1.0 as a high (major, minor) word pair
constexpr std::uint32_t kWindows32 = 0x4;  // VOS__WINDOWS32
constexpr std::uint32_t kApplication = 0x1;  // VFT_APP
constexpr std::uint32_t kTextValue = 1;  // wType of a node whose value is UTF-16 text
constexpr std::size_t kIconDirectorySize = 6;  // bytes, in the .ico file and in the group
constexpr std::size_t kIconFileEntrySize = 16;  // bytes
constexpr std::size_t kGroupEntrySize = 14;  // bytes: the file's entry less its offset, plus an id
// After these 12 bytes the two forms part: the file's entry has a 4-byte image offset (16 in all),
// the group's a 2-byte resource number (14 in all).
constexpr std::size_t kSharedEntryPart = 12;  // bytes: size, colours, planes, bits, byte count

// Rounds up to a multiple of 4, counted from the start of the buffer: 5 gives 8, and 8 stays 8.
std::size_t alignTo32Bits(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

using make_icon::ByteReader;

// A zero-ended UTF-16 string at `at` (ASCII kept, others as '?'); moves `at` past it.
std::string readText(const ByteReader& f, std::size_t& at)
{
    std::string out;
    // With two characters at offset 10, the loop stops with `at` on the zero at 14 and the last
    // step moves it to 16. An empty string still takes its 2 bytes.
    for (std::uint32_t c = f.u16(at); c != 0; c = f.u16(at)) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
        at += 2;
    }
    at += 2;
    return out;
}

// A resource type or name: a number, or a string (then `id` is 0).
struct ResourceId {
    std::uint32_t id = 0;
    std::string name;
};

// The first word decides: 0xFFFF means that a 16-bit number follows, so FFFF 0010 gives 16 and
// takes 4 bytes. Any other word is already the first character of a name and is left for readText
// to read again.
ResourceId readId(const ByteReader& f, std::size_t& at)
{
    constexpr std::uint32_t kNumberFollows = 0xFFFF;
    if (f.u16(at) == kNumberFollows) {
        ResourceId id{f.u16(at + 2), {}};
        at += 4;
        return id;
    }
    return {0, readText(f, at)};
}

struct Resource {
    ResourceId type, name;
    std::uint32_t language;
    std::vector<std::uint8_t> data;
};

// The RESOURCEHEADER records of a .res file, less the empty record that opens it.
std::vector<Resource> parseRes(const std::vector<std::uint8_t>& bytes)
{
    const ByteReader f{bytes};
    std::vector<Resource> resources;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint32_t dataSize = f.u32(at);
        const std::uint32_t headerSize = f.u32(at + 4);
        std::size_t p = at + 8;
        Resource r;
        r.type = readId(f, p);
        r.name = readId(f, p);
        p = alignTo32Bits(p);
        const std::size_t languageAt = p + 6;  // after DataVersion and MemoryFlags
        r.language = f.u16(languageAt);
        // The language word takes 2 bytes, the last two fields 4 each. In the empty opening record
        // both ids take 4 bytes, so p is 16, the language is at 22 and the header ends at 32.
        if (languageAt + 10 != at + headerSize)  // Version and Characteristics end the header
            throw std::runtime_error("resource header size disagrees with its fields");
        r.data = f.slice(at + headerSize, dataSize);
        // Only an empty record at the very start is dropped; one further on is kept and so shows
        // up in the count by type.
        const bool opening = at == 0 && dataSize == 0 && r.type.id == 0 && r.type.name.empty();
        if (!opening)
            resources.push_back(std::move(r));
        // Records start on 32-bit boundaries: a 32-byte header with 5 bytes of data puts the next
        // one at 40, not 37.
        at = alignTo32Bits(at + headerSize + dataSize);
    }
    return resources;
}

// One node of the VS_VERSIONINFO tree.
struct VersionNode {
    std::string key;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> value;  // raw; text values keep their closing zero
    std::vector<VersionNode> children;
    std::u16string text() const
    {
        std::u16string out;
        for (std::size_t i = 0; i + 1 < value.size(); i += 2)
            out += static_cast<char16_t>(value[i] | value[i + 1] << 8);
        while (!out.empty() && out.back() == u'\0')
            out.pop_back();
        return out;
    }
    // Throws when no child has the key.
    const VersionNode& child(std::string_view wanted) const
    {
        for (const VersionNode& c : children)
            if (c.key == wanted)
                return c;
        throw std::runtime_error("\"" + key + "\" holds no \"" + std::string(wanted) + '"');
    }
    std::vector<std::string> childKeys() const
    {
        std::vector<std::string> keys;
        for (const VersionNode& child : children)
            keys.push_back(child.key);
        return keys;
    }
};

// Parses the node at `at` and, by calling itself, everything below it. The node's length counts
// its header, key, value and children, which is how the loop knows where the children end.
VersionNode parseNode(const ByteReader& f, std::size_t at)
{
    const std::size_t length = f.u16(at);
    const std::uint32_t valueLength = f.u16(at + 2);
    VersionNode node;
    node.type = f.u16(at + 4);
    std::size_t p = at + 6;
    node.key = readText(f, p);
    p = alignTo32Bits(p);
    // A text value of "1.00" with its closing zero has length 5 and takes 10 bytes; a binary value
    // of length 52 takes 52.
    const std::size_t valueBytes = node.type == kTextValue ? valueLength * 2 : valueLength;  // text counts words
    node.value = f.slice(p, valueBytes);
    p = alignTo32Bits(p + valueBytes);
    while (p < at + length) {
        node.children.push_back(parseNode(f, p));
        if (f.u16(p) == 0)
            throw std::runtime_error("empty version node at " + std::to_string(p));
        // The stored length leaves out the padding behind a child, so it is rounded up here to
        // reach the next sibling.
        p = alignTo32Bits(p + f.u16(p));
    }
    // p is already rounded up, so the end is rounded too: a node at 0 of length 30 may leave p at
    // 32, but not at 36.
    if (p > alignTo32Bits(at + length))
        throw std::runtime_error("children of \"" + node.key + "\" run past it");
    return node;
}

struct Compiled {
    std::string error;  // empty when compiled and parsed
    std::vector<Resource> resources;
};

Compiled compile()
{
    if (kWindres.empty() || kWindres.ends_with("NOTFOUND"))
        return {"i686-w64-mingw32-windres was not found when configuring; install the Debian package "
                "binutils-mingw-w64-i686 (scripts/setup does) and configure again",
                {}};
    // The folder is deleted when this function returns, so the result is read into memory before
    // that.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {"cannot make a temporary folder: " + dir.errorString().toStdString(), {}};
    const QString output = dir.filePath("ambrena.res");
    QProcess windres;
    // Puts the error output into the same stream, so the readAll below returns windres's own
    // messages.
    windres.setProcessChannelMode(QProcess::MergedChannels);
    // No cross compiler is installed to preprocess with, so the host compiler does.
    windres.start(QString::fromUtf8(kWindres.data(), static_cast<qsizetype>(kWindres.size())),
        {QStringLiteral("--preprocessor=") + kPreprocessor, "--preprocessor-arg=-E", "--preprocessor-arg=-xc",
            "--preprocessor-arg=-DRC_INVOKED", "-O", "res", "-i", QString::fromStdString(kResourceScript.string()),
            "-o", output});
    // There is no time limit. A program that fails to start and one that crashes both end here, so
    // the exit code is read only after a normal end.
    if (!windres.waitForFinished(-1) || windres.exitStatus() != QProcess::NormalExit)
        return {"windres did not run: " + windres.errorString().toStdString(), {}};
    if (windres.exitCode() != 0)
        return {"windres failed: " + windres.readAll().toStdString(), {}};
    try {
        return {{}, parseRes(make_icon::readBytes(output.toStdString()))};
    } catch (const std::exception& error) {
        return {std::string("cannot read the compiled resources: ") + error.what(), {}};
    }
}

class VersionResource : public testing::Test {
protected:
    void SetUp() override
    {
        // gtest makes a new fixture for each test; the static keeps one compile for all of them
        // and gives resources_ something that outlives each fixture.
        static const Compiled compiled = compile();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // resources_ without a null check.
        if (!compiled.error.empty())
            FAIL() << compiled.error;
        resources_ = &compiled.resources;
    }

    std::vector<const Resource*> ofType(std::uint32_t type) const
    {
        std::vector<const Resource*> found;
        for (const Resource& r : *resources_)
            if (r.type.name.empty() && r.type.id == type)
                found.push_back(&r);
        return found;
    }

    VersionNode versionTree() const
    {
        const std::vector<const Resource*> versions = ofType(kRtVersion);
        // ASSERT macros need a void function, so a wrong count is thrown instead; gtest reports
        // the exception as a failure of the calling test.
        if (versions.size() != 1)
            throw std::runtime_error("expected one version resource");
        return parseNode(ByteReader{versions.front()->data}, 0);
    }

    const std::vector<Resource>* resources_ = nullptr;
};

TEST_F(VersionResource, HoldsOnlyTheIconAndTheVersionInTheirLanguages)
{
    std::map<std::uint32_t, int> countByType;
    for (const Resource& r : *resources_) {
        EXPECT_TRUE(r.type.name.empty()) << "resource of named type \"" << r.type.name << '"';
        ++countByType[r.type.id];
    }
    EXPECT_EQ(countByType, (std::map<std::uint32_t, int>{{kRtIcon, 3}, {kRtGroupIcon, 1}, {kRtVersion, 1}}));

    for (const Resource* icon : ofType(kRtIcon))
        EXPECT_EQ(icon->language, kLanguageNeutral) << "icon image " << icon->name.id;
    for (const Resource* group : ofType(kRtGroupIcon)) {
        EXPECT_EQ(group->name.id, 1u);
        EXPECT_EQ(group->language, kLanguageNeutral);
    }
    for (const Resource* version : ofType(kRtVersion)) {
        EXPECT_EQ(version->name.id, 1u);
        EXPECT_EQ(version->language, kEnglishUnitedStates);
    }
}

TEST_F(VersionResource, IconGroupListsImages30001To30003AsTheIconFileHoldsThem)
{
    const std::vector<const Resource*> groups = ofType(kRtGroupIcon);
    ASSERT_EQ(groups.size(), 1u);
    const ByteReader group{groups.front()->data};
    const std::vector<std::uint8_t> icoBytes = make_icon::readBytes(kIconFile);
    const ByteReader ico{icoBytes};
    constexpr std::uint32_t kImageCount = 3;
    constexpr std::uint32_t kFirstImageNumber = 30001;
    EXPECT_EQ(group.u16(0), 0u);  // reserved
    EXPECT_EQ(group.u16(2), 1u);  // icon
    ASSERT_EQ(group.u16(4), kImageCount);
    ASSERT_EQ(group.bytes.size(), kIconDirectorySize + kGroupEntrySize * kImageCount);

    std::vector<std::uint32_t> imageNumbers;
    for (const Resource* icon : ofType(kRtIcon))
        imageNumbers.push_back(icon->name.id);
    std::ranges::sort(imageNumbers);
    EXPECT_EQ(imageNumbers, (std::vector<std::uint32_t>{kFirstImageNumber, kFirstImageNumber + 1, kFirstImageNumber + 2}));

    for (std::uint32_t i = 0; i < kImageCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        // For the second entry g is 20 and e is 22, as the entries differ in size.
        const std::size_t g = kIconDirectorySize + kGroupEntrySize * i;
        const std::size_t e = kIconDirectorySize + kIconFileEntrySize * i;
        EXPECT_EQ(group.slice(g, kSharedEntryPart), ico.slice(e, kSharedEntryPart));

        const std::uint32_t id = group.u16(g + kSharedEntryPart);
        EXPECT_EQ(id, kFirstImageNumber + i) << "the entries name the images in the icon file's order";
        const Resource* image = nullptr;
        for (const Resource* icon : ofType(kRtIcon))
            if (icon->name.name.empty() && icon->name.id == id)
                image = icon;
        ASSERT_NE(image, nullptr) << "no icon image numbered " << id;
        // The file's entry gives the byte count at 8 and the image's offset at 12; the whole image
        // is compared, not just its header.
        EXPECT_TRUE(image->data == ico.slice(ico.u32(e + kSharedEntryPart), ico.u32(e + 8)));
    }
}

TEST_F(VersionResource, FixedPartDescribesVersionOneOfAWindowsApplication)
{
    const VersionNode root = versionTree();
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), kFixedInfoSize);
    const ByteReader fixed{root.value};
    struct Field {
        const char* name;
        std::size_t offset;  // bytes into VS_FIXEDFILEINFO
        std::uint32_t expected;
    };
    const Field fields[] = {
        {"dwSignature", 0, kFixedInfoSignature},
        {"dwFileVersionMS", 8, kVersionOne}, {"dwFileVersionLS", 12, 0},
        {"dwProductVersionMS", 16, kVersionOne}, {"dwProductVersionLS", 20, 0},
        {"dwFileFlagsMask", 24, 0}, {"dwFileFlags", 28, 0},
        {"dwFileOS", 32, kWindows32}, {"dwFileType", 36, kApplication}, {"dwFileSubtype", 40, 0},
        {"dwFileDateMS", 44, 0}, {"dwFileDateLS", 48, 0},
    };
    for (const Field& field : fields)
        EXPECT_EQ(fixed.u32(field.offset), field.expected) << field.name;
}

TEST_F(VersionResource, TranslationComesBeforeTheStringTable)
{
    const VersionNode root = versionTree();
    ASSERT_EQ(root.childKeys(), (std::vector<std::string>{"VarFileInfo", "StringFileInfo"}));

    const VersionNode& varFileInfo = root.children[0];
    ASSERT_EQ(varFileInfo.childKeys(), std::vector<std::string>{"Translation"});
    const VersionNode& translation = varFileInfo.children[0];
    // The pair is binary, so its stored length counts bytes; as text the length would be doubled
    // by parseNode.
    EXPECT_NE(translation.type, kTextValue);
    ASSERT_EQ(translation.value.size(), 4u);  // one language and code page pair
    const ByteReader pair{translation.value};
    EXPECT_EQ(pair.u16(0), kEnglishUnitedStates);
    EXPECT_EQ(pair.u16(2), kUnicodeCodePage);
}

TEST_F(VersionResource, StringTableHoldsExactlyTheFiveStringsInOrder)
{
    const VersionNode root = versionTree();
    const VersionNode& stringFileInfo = root.child("StringFileInfo");
    // The key spells the Translation pair in hexadecimal: language 0409, then code page 04B0.
    ASSERT_EQ(stringFileInfo.childKeys(), std::vector<std::string>{"040904B0"});

    // A vector, not a map, so that order and repeated keys count in the comparison.
    std::vector<std::pair<std::string, std::u16string>> strings;
    for (const VersionNode& value : stringFileInfo.children[0].children) {
        EXPECT_EQ(value.type, kTextValue) << value.key;
        EXPECT_TRUE(value.children.empty()) << value.key;
        strings.emplace_back(value.key, value.text());
    }
    const std::vector<std::pair<std::string, std::u16string>> expected{
        {"ProductName", u"Ambrena"},
        {"FileVersion", u"1.00"},
        {"ProductVersion", u"1.00"},
        {"InternalName", u"Ambrena"},
        {"OriginalFilename", u"Ambrena.exe"},
    };
    EXPECT_EQ(strings, expected);
}

}  // namespace
