/*
 * Tests reading time zones from POSIX rule strings, from TZif data built in memory by MakeTZif,
 * from a temporary zoneinfo directory and, when one is present, from the system database. MakeTZif
 * writes a header and one data block with a single transition to type 1. For version '2' or later
 * it then adds a second header, a block with 8-byte times and the footer rule between newlines.
 * TimeZoneDirTest writes four zone files and a zone1970.tab listing five zones into a directory
 * per process, and removes it after each test.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace qbase;

namespace {

// Appends V big-endian, most significant byte first, so 0x01020304 becomes the bytes 01 02 03 04.
void Put32(std::vector<Byte>& D, uint32_t V) {
  for (int S = 24; S >= 0; S -= 8) D.push_back(static_cast<Byte>(V >> S));
}

// A TZif file with one transition to a type of the given offset and abbreviation, and for
// version 2 the footer Rule.
std::vector<Byte> MakeTZif(char Version, int32_t Offset, const std::string& Abbr, const std::string& Rule) {
  std::vector<Byte> D;
  auto Header = [&] {
    for (char C : std::string("TZif")) D.push_back(static_cast<Byte>(C));
    D.push_back(static_cast<Byte>(Version));
    D.insert(D.end(), 15, 0);
    // After the 15 zero bytes come six counts: three zeros, then one transition time, two local
    // time types and the abbreviation byte count. That last count is Abbr.size() + 5 because "LMT"
    // with its terminator takes 4 bytes and Abbr's terminator takes 1 more; for "CET" it is 8.
    for (uint32_t N : {0u, 0u, 0u, 1u, 2u, static_cast<uint32_t>(Abbr.size() + 5)}) Put32(D, N);
  };
  auto Block = [&](int TimeSize) {
    // The transition time is TimeSize bytes holding big-endian 1: zero padding followed by the
    // byte pushed next.
    D.insert(D.end(), static_cast<size_t>(TimeSize - 1), 0);
    D.push_back(1); // one transition time
    D.push_back(1); // to type 1
    Put32(D, 0);    // type 0: LMT at UTC
    D.push_back(0);
    D.push_back(0);
    Put32(D, static_cast<uint32_t>(Offset)); // type 1
    D.push_back(0);
    // Abbreviation index 4 skips "LMT" and its terminator, so type 1 points at Abbr.
    D.push_back(4);
    for (char C : std::string("LMT")) D.push_back(static_cast<Byte>(C));
    D.push_back(0);
    for (char C : Abbr) D.push_back(static_cast<Byte>(C));
    D.push_back(0);
  };
  Header();
  Block(4);
  // Version 1 (given as '\0' in the tests) stops after the first block.
  if (Version >= '2') {
    Header();
    Block(8);
    D.push_back('\n');
    for (char C : Rule) D.push_back(static_cast<Byte>(C));
    D.push_back('\n');
  }
  return D;
}

TEST(TimeZoneTest, PosixRules) {
  struct Case {
    const char* Rule;
    bool Ok;
    const char *Std, *Dst;
    Integer StdOffset, DstOffset;
  };
  // POSIX offsets count west as positive, so CET-1 gives +3600 seconds and EST5 gives -18000.
  // Without an explicit daylight offset the daylight zone is one hour ahead, as 7200 and -14400
  // show. Without a daylight name, DaylightOffset equals StandardOffset. The rejected rules are an
  // empty string, a one-letter name, a name with no offset and a one-letter daylight name.
  const Case Cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", true, "CET", "CEST", 3600, 7200},
      {"EST5EDT,M3.2.0,M11.1.0", true, "EST", "EDT", -18000, -14400},
      {"JST-9", true, "JST", "", 32400, 32400},
      {"<+0330>-3:30", true, "+0330", "", 12600, 12600},
      {"IST-2IDT,M3.4.4/26,M10.5.0", true, "IST", "IDT", 7200, 10800},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true, "-03", "-02", -10800, -7200},
      {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", true, "LHST", "LHDT", 37800, 39600},
      {"UTC0", true, "UTC", "", 0, 0},
      {"", false, "", "", 0, 0},
      {"X5", false, "", "", 0, 0},
      {"CET", false, "", "", 0, 0},
      {"CET-1C", false, "", "", 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Rule);
    TVYKTimeZone Z;
    // Only the return value is checked for rejected rules; nothing is expected of Z in that case.
    ASSERT_EQ(ReadPosixTZ(C.Rule, Z), C.Ok);
    if (!C.Ok) continue;
    EXPECT_EQ(Z.StandardName, C.Std);
    EXPECT_EQ(Z.DaylightName, C.Dst);
    EXPECT_EQ(Z.StandardOffset, C.StdOffset);
    EXPECT_EQ(Z.DaylightOffset, C.DstOffset);
    EXPECT_EQ(Z.HasDaylight, *C.Dst != 0);
  }
}

TEST(TimeZoneTest, TZifFilesWithAndWithoutFooter) {
  TVYKTimeZone Z;
  ASSERT_TRUE(ReadTZif(MakeTZif('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3"), Z));
  EXPECT_EQ(Z.StandardName, "CET");
  EXPECT_EQ(Z.DaylightName, "CEST");
  // Bias is in minutes with the opposite sign, so +3600 seconds gives -60.
  EXPECT_EQ(Z.Bias(), -60);
  // Version 1 has no footer: the last transition's type holds.
  ASSERT_TRUE(ReadTZif(MakeTZif('\0', -18000, "EST", ""), Z));
  EXPECT_EQ(Z.StandardName, "EST");
  EXPECT_EQ(Z.StandardOffset, -18000);
  EXPECT_FALSE(Z.HasDaylight);
  EXPECT_FALSE(ReadTZif({'T', 'Z', 'i', 'f'}, Z));
  std::vector<Byte> Cut = MakeTZif('2', 0, "UTC", "UTC0");
  Cut.resize(60);
  // 60 bytes is past the 44-byte header but short of the end of its data block, so a truncated
  // file must fail rather than read beyond its end.
  EXPECT_FALSE(ReadTZif(Cut, Z));
}

class TimeZoneDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the name keeps parallel test runs from sharing one directory.
    Dir = std::filesystem::temp_directory_path() / ("qbase5-tz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir / "Europe");
    std::filesystem::create_directories(Dir / "America");
    Write("UTC", MakeTZif('2', 0, "UTC", "UTC0"));
    Write("Europe/Paris", MakeTZif('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3"));
    Write("Europe/Berlin", MakeTZif('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3"));
    Write("America/New_York", MakeTZif('2', -18000, "EST", "EST5EDT,M3.2.0,M11.1.0"));
    std::ofstream Tab(Dir / "zone1970.tab");
    // The lines are tab-separated with the zone name in the third column. The comment line must be
    // skipped, a country column may list several codes, and Nowhere/Missing has no file.
    Tab << "# comment\nFR,MC\t+4852+00220\tEurope/Paris\nDE\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
        << "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\nXX\t+0000+00000\tNowhere/Missing\n";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  void Write(const std::string& Name, const std::vector<Byte>& Data) {
    std::ofstream Out(Dir / Name, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
  }
  std::filesystem::path Dir;
};

TEST_F(TimeZoneDirTest, ArrayIsOrderedByOffsetThenName) {
  const std::vector<TVYKTimeZone> Zones = GetTimeZoneArray(Dir.string());
  ASSERT_EQ(Zones.size(), 4u); // the zone without a file is left out
  // New_York at -18000 sorts first and UTC at 0 next. The two +3600 zones are then ordered by
  // name, Berlin before Paris.
  EXPECT_EQ(Zones[0].Name, "America/New_York");
  EXPECT_EQ(Zones[0].DisplayName, "(UTC-05:00) America/New_York");
  EXPECT_EQ(Zones[1].Name, "UTC");
  EXPECT_EQ(Zones[1].DisplayName, "(UTC+00:00) UTC");
  EXPECT_EQ(Zones[2].Name, "Europe/Berlin");
  EXPECT_EQ(Zones[3].Name, "Europe/Paris");
  EXPECT_EQ(Zones[3].DisplayName, "(UTC+01:00) Europe/Paris");
  EXPECT_EQ(Zones[3].DaylightOffset, 7200);
}

TEST(TimeZoneSystemTest, ListsComeFromTheSystemDatabase) {
  // Skips rather than fails on a machine without time zone data.
  if (!std::filesystem::exists(ZoneInfoDirectory() + "/Europe/Berlin")) GTEST_SKIP() << "no tzdata";
  const std::vector<TVYKTimeZone> Zones = GetTimeZoneArray();
  ASSERT_GT(Zones.size(), 200u);
  auto Find = [&](const String& Name) {
    return std::find_if(Zones.begin(), Zones.end(), [&](const TVYKTimeZone& Z) { return Z.Name == Name; });
  };
  auto Berlin = Find("Europe/Berlin"), Tokyo = Find("Asia/Tokyo"), Utc = Find("UTC");
  ASSERT_NE(Berlin, Zones.end());
  ASSERT_NE(Tokyo, Zones.end());
  ASSERT_NE(Utc, Zones.end());
  EXPECT_EQ(Berlin->StandardName, "CET");
  EXPECT_EQ(Berlin->DaylightName, "CEST");
  EXPECT_EQ(Berlin->StandardOffset, 3600);
  EXPECT_EQ(Tokyo->StandardName, "JST");
  EXPECT_FALSE(Tokyo->HasDaylight);
  EXPECT_EQ(Tokyo->DisplayName, "(UTC+09:00) Asia/Tokyo");
  for (size_t I = 1; I < Zones.size(); ++I) EXPECT_LE(Zones[I - 1].StandardOffset, Zones[I].StandardOffset);

  vcl::TStringList Names, Std, Dst, Display;
  // The stale entry must vanish, which shows that GetTimeZoneStrings clears the list before
  // filling it.
  Names.Add("stale entry");
  GetTimeZoneStrings(&Names);
  EXPECT_EQ(Names.Count(), static_cast<int>(Zones.size()));
  EXPECT_EQ(Names.IndexOf("stale entry"), -1);
  EXPECT_GE(Names.IndexOf("Europe/Berlin"), 0);
  GetTimeZoneStandardStrings(&Std);
  EXPECT_GE(Std.IndexOf("CET"), 0);
  EXPECT_EQ(Std.IndexOf("CEST"), -1);
  // Each abbreviation is listed once, so zones sharing CET count as one entry and the count falls
  // below the number of zones.
  EXPECT_LT(Std.Count(), Names.Count()); // distinct abbreviations
  GetTimeZoneDaylightStrings(&Dst);
  EXPECT_GE(Dst.IndexOf("CEST"), 0);
  EXPECT_EQ(Dst.IndexOf("JST"), -1);
  // Zones without daylight time add nothing to this list, not even an empty string.
  EXPECT_EQ(Dst.IndexOf(""), -1);
  GetTimeZoneDisplayStrings(&Display, Zones);
  ASSERT_EQ(Display.Count(), static_cast<int>(Zones.size()));
  EXPECT_EQ(Display.Strings(0), Zones[0].DisplayName);
}

} // namespace
