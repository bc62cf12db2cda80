/*
 * Reads the system time-zone database into TVYKTimeZone records. Zone names come from the zone
 * table, and each zone's TZif file is parsed for its current rule. The POSIX TZ footer is
 * preferred, and the last transition's type is the fallback. The zones are sorted by standard
 * offset, then name. GetTimeZoneArray loads each directory once under a mutex and returns copies
 * of the cached list; the list-filling functions read that list and replace a TStrings' contents
 * between BeginUpdate and EndUpdate.
 */
#include "qbase5/VYKTimeZones.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace qbase {

namespace {

// Reads four bytes at At as an unsigned big-endian number, the byte order of TZif counts and
// offsets; At + 3 must be inside D.
uint32_t BigEndian32(const std::vector<Byte>& D, size_t At) {
  return (uint32_t{D[At]} << 24) | (uint32_t{D[At + 1]} << 16) | (uint32_t{D[At + 2]} << 8) | D[At + 3];
}

// Reads the whole file as bytes; it fails only when the file cannot be opened.
bool ReadFile(const String& Path, std::vector<Byte>& Data) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  Data.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return true;
}

// [+-]hh[:mm[:ss]] at Pos; seconds.
bool ReadPosixOffset(const String& S, size_t& Pos, long& Seconds) {
  int Sign = 1;
  if (Pos < S.size() && (S[Pos] == '+' || S[Pos] == '-')) Sign = S[Pos++] == '-' ? -1 : 1;
  long Parts[3] = {0, 0, 0};
  for (int P = 0; P < 3; ++P) {
    if (P > 0) {
      if (Pos >= S.size() || S[Pos] != ':') break;
      ++Pos;
    }
    const size_t Start = Pos;
    // Each part reads at most three digits; any further digit is left at Pos for the caller.
    while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9' && Pos - Start < 3)
      Parts[P] = Parts[P] * 10 + (S[Pos++] - '0');
    // Hours and every part begun after a ':' need at least one digit, so a trailing "hh:" fails.
    if (Pos == Start) return false;
  }
  // Hours may go up to 167, and minutes and seconds up to 59. For example "-5:30" gives -(5*3600 +
  // 30*60) = -19800.
  if (Parts[0] > 167 || Parts[1] > 59 || Parts[2] > 59) return false;
  Seconds = Sign * (Parts[0] * 3600 + Parts[1] * 60 + Parts[2]);
  return true;
}

bool ReadPosixName(const String& S, size_t& Pos, String& Name) {
  // The quoted form allows digits and signs, as in "<+03>"; the name is the text between the
  // brackets.
  if (Pos < S.size() && S[Pos] == '<') {
    const size_t End = S.find('>', Pos);
    if (End == String::npos) return false;
    Name = S.substr(Pos + 1, End - Pos - 1);
    Pos = End + 1;
  } else {
    const size_t Start = Pos;
    while (Pos < S.size() && ((S[Pos] >= 'A' && S[Pos] <= 'Z') || (S[Pos] >= 'a' && S[Pos] <= 'z'))) ++Pos;
    Name = S.substr(Start, Pos - Start);
  }
  // A name shorter than three characters makes the rule malformed.
  return Name.size() >= 3;
}

String FormatOffset(Integer Seconds) {
  const char Sign = Seconds < 0 ? '-' : '+';
  // Zero counts as '+'. Seconds are cut to whole minutes: 19800 gives "(UTC+05:30)" and -3600
  // gives "(UTC-01:00)".
  const Integer A = Seconds < 0 ? -Seconds : Seconds;
  String Out = "(UTC";
  Out += Sign;
  Out += vcl::Format("%.2d:%.2d", {A / 3600, A / 60 % 60});
  return Out + ")";
}

std::vector<String> ZoneNames(const String& Dir) {
  // UTC always comes first and is marked as seen, so a table entry named UTC is not added a second
  // time.
  std::vector<String> Names{"UTC"};
  std::ifstream Tab(Dir + "/zone1970.tab");
  // zone.tab is tried only when zone1970.tab cannot be opened; if neither opens, the list is just
  // UTC.
  if (!Tab) Tab.open(Dir + "/zone.tab");
  std::set<String> Seen{"UTC"};
  std::string Line;
  while (std::getline(Tab, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::istringstream Fields(Line);
    std::string Codes, Coords, Name;
    // A line needs at least three tab-separated fields (codes, coordinates, name). The name is the
    // third, and any column after it is ignored.
    if (std::getline(Fields, Codes, '\t') && std::getline(Fields, Coords, '\t') &&
        std::getline(Fields, Name, '\t'))
      if (Seen.insert(Name).second) Names.push_back(Name);
  }
  return Names;
}

std::vector<TVYKTimeZone> LoadZones(const String& Dir) {
  std::vector<TVYKTimeZone> Zones;
  for (const String& Name : ZoneNames(Dir)) {
    std::vector<Byte> Data;
    TVYKTimeZone Zone;
    // A zone whose file is missing or holds no TZif data is skipped, and the rest still load.
    if (!ReadFile(Dir + "/" + Name, Data) || !ReadTZif(Data, Zone)) continue;
    Zone.Name = Name;
    Zone.DisplayName = FormatOffset(Zone.StandardOffset) + " " + Name;
    Zones.push_back(std::move(Zone));
  }
  // The names are unique, so the key of offset and then name fully decides the order.
  std::stable_sort(Zones.begin(), Zones.end(), [](const TVYKTimeZone& A, const TVYKTimeZone& B) {
    return A.StandardOffset != B.StandardOffset ? A.StandardOffset < B.StandardOffset : A.Name < B.Name;
  });
  return Zones;
}

template <class Pick>
void FillDistinct(vcl::TStrings* List, Pick PickName) {
  if (!List) return;
  std::set<String> Seen;
  List->BeginUpdate();
  // EndUpdate runs on both paths, so an exception from Clear or Add is rethrown without leaving
  // the list in update mode.
  try {
    List->Clear();
    for (const TVYKTimeZone& Z : GetTimeZoneArray()) {
      const String N = PickName(Z);
      // Empty names, such as the daylight abbreviation of a zone without one, are skipped. Each
      // name appears once, at its first position in zone order.
      if (!N.empty() && Seen.insert(N).second) List->Add(N);
    }
  } catch (...) {
    List->EndUpdate();
    throw;
  }
  List->EndUpdate();
}

} // namespace

bool ReadPosixTZ(const String& Rule, TVYKTimeZone& Zone) {
  size_t Pos = 0;
  String Std, Dst;
  long StdOffset = 0;
  if (!ReadPosixName(Rule, Pos, Std) || !ReadPosixOffset(Rule, Pos, StdOffset)) return false;
  Zone.StandardName = Std;
  // POSIX counts hours west of Greenwich.
  Zone.StandardOffset = static_cast<Integer>(-StdOffset);
  // No daylight saving is assumed until a daylight part is read; a rule with only a standard part,
  // like "<+03>-3", returns right after.
  Zone.DaylightOffset = Zone.StandardOffset;
  Zone.HasDaylight = false;
  Zone.DaylightName.clear();
  if (Pos == Rule.size()) return true;
  if (!ReadPosixName(Rule, Pos, Dst)) return false;
  // Without an explicit daylight offset, daylight time is one hour ahead: StdOffset -3600 gives
  // DstOffset -7200, so DaylightOffset is 7200.
  long DstOffset = StdOffset - 3600;
  if (Pos < Rule.size() && Rule[Pos] != ',' && !ReadPosixOffset(Rule, Pos, DstOffset)) return false;
  // The transition rules after ',' are not parsed; only the names and offsets are used.
  if (Pos < Rule.size() && Rule[Pos] != ',') return false;
  Zone.DaylightName = Dst;
  Zone.DaylightOffset = static_cast<Integer>(-DstOffset);
  Zone.HasDaylight = true;
  return true;
}

bool ReadTZif(const std::vector<Byte>& D, TVYKTimeZone& Zone) {
  constexpr size_t HeaderSize = 44;
  // The data must hold at least a full 44-byte header that begins with "TZif"; byte 4 holds the
  // version.
  if (D.size() < HeaderSize || D[0] != 'T' || D[1] != 'Z' || D[2] != 'i' || D[3] != 'f') return false;
  const Byte Version = D[4];
  // The six 32-bit counts start 20 bytes into a header.
  auto Counts = [&](size_t At, uint32_t C[6]) {
    for (int I = 0; I < 6; ++I) C[I] = BigEndian32(D, At + 20 + 4 * static_cast<size_t>(I));
  };
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  uint32_t C[6];
  Counts(0, C);
  auto BlockSize = [](const uint32_t* N, size_t TimeSize) {
    // The size of one data block is the sum of its parts. These are transition times and their
    // type indices, 6-byte type records, abbreviation characters, leap records (a time plus a
    // 4-byte correction), and the two indicator byte arrays.
    return N[3] * TimeSize + N[3] + N[4] * 6 + N[5] + N[2] * (TimeSize + 4) + N[1] + N[0];
  };
  size_t Block = HeaderSize;
  size_t TimeSize = 4;
  // From version 2, a second header and block with 64-bit times follow the first block, then a
  // footer of "\n", the TZ rule and "\n". The second header's counts replace the first ones.
  if (Version >= '2') {
    const size_t Second = HeaderSize + BlockSize(C, 4);
    if (D.size() < Second + HeaderSize) return false;
    Counts(Second, C);
    Block = Second + HeaderSize;
    TimeSize = 8;
    const size_t FooterStart = Block + BlockSize(C, 8);
    if (FooterStart < D.size() && D[FooterStart] == '\n') {
      const auto Begin = D.begin() + static_cast<std::ptrdiff_t>(FooterStart + 1);
      const auto End = std::find(Begin, D.end(), Byte('\n'));
      const String Rule(Begin, End);
      // An empty or unreadable footer falls through to the transition data of the 64-bit block.
      if (!Rule.empty() && ReadPosixTZ(Rule, Zone)) return true;
    }
  }
  // No usable footer: the type of the last transition (or the first type) is the current one.
  if (Block + BlockSize(C, TimeSize) > D.size() || C[4] == 0) return false;
  const size_t Types = Block + C[3] * TimeSize + C[3];
  const size_t Chars = Types + C[4] * 6;
  // The last transition's type index is the byte just before the type records; with no
  // transitions, type 0 is used.
  const size_t TypeIndex = C[3] > 0 ? D[Block + C[3] * TimeSize + C[3] - 1] : 0;
  if (TypeIndex >= C[4]) return false;
  const size_t T = Types + TypeIndex * 6;
  // A type record is a 32-bit UT offset in seconds, a DST flag byte and an abbreviation index; the
  // cast makes the offset signed.
  const Integer Offset = static_cast<Integer>(BigEndian32(D, T));
  const size_t Abbr = D[T + 5];
  if (Abbr >= C[5]) return false;
  const auto NameBegin = D.begin() + static_cast<std::ptrdiff_t>(Chars + Abbr);
  // The abbreviation runs to its NUL byte, or to the end of the characters when there is no NUL.
  const auto NameEnd = std::find(NameBegin, D.begin() + static_cast<std::ptrdiff_t>(Chars + C[5]), Byte(0));
  // Only one rule is known here, so the daylight fields repeat the standard ones.
  Zone.StandardOffset = Zone.DaylightOffset = Offset;
  Zone.StandardName.assign(NameBegin, NameEnd);
  Zone.DaylightName.clear();
  Zone.HasDaylight = false;
  return true;
}

const String& ZoneInfoDirectory() {
  static const String Dir = "/usr/share/zoneinfo";
  return Dir;
}

std::vector<TVYKTimeZone> GetTimeZoneArray(const String& ZoneInfoDir) {
  // The lock covers both the lookup and the first load of a directory. A directory whose zones
  // cannot be read is kept as an empty list and is not read again.
  static std::mutex Lock;
  static std::map<String, std::vector<TVYKTimeZone>> Cache;
  std::lock_guard<std::mutex> Guard(Lock);
  auto It = Cache.find(ZoneInfoDir);
  if (It == Cache.end()) It = Cache.emplace(ZoneInfoDir, LoadZones(ZoneInfoDir)).first;
  // Returns a copy, so a caller may change the vector without affecting the cache.
  return It->second;
}

std::vector<TVYKTimeZone> GetTimeZoneArray() { return GetTimeZoneArray(ZoneInfoDirectory()); }

void GetTimeZoneStrings(vcl::TStrings* List) {
  FillDistinct(List, [](const TVYKTimeZone& Z) { return Z.Name; });
}

void GetTimeZoneStandardStrings(vcl::TStrings* List) {
  FillDistinct(List, [](const TVYKTimeZone& Z) { return Z.StandardName; });
}

void GetTimeZoneDaylightStrings(vcl::TStrings* List) {
  FillDistinct(List, [](const TVYKTimeZone& Z) { return Z.DaylightName; });
}

void GetTimeZoneDisplayStrings(vcl::TStrings* List, const std::vector<TVYKTimeZone>& Zones) {
  if (!List) return;
  List->BeginUpdate();
  try {
    List->Clear();
    for (const TVYKTimeZone& Z : Zones) List->Add(Z.DisplayName);
  } catch (...) {
    List->EndUpdate();
    throw;
  }
  List->EndUpdate();
}

} // namespace qbase
