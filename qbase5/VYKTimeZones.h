#pragma once
// Time zones of the system's time-zone database (the tz database under /usr/share/zoneinfo,
// Debian package tzdata).
//
// The zones are "UTC" and every zone of zone1970.tab (or zone.tab when that is missing). Each
// zone's current rule is read from the footer of its TZif file (the POSIX TZ string of version 2
// and later files), or from its last transition when the file has no footer. A zone whose file
// cannot be read is left out. The database is read once per directory and kept for the run.

#include "qbase5/VYKTypes.h"
#include "vcl/StringList.h"

#include <vector>

namespace qbase {

struct TVYKTimeZone {
  String Name;                // "Europe/Berlin"
  Integer StandardOffset = 0; // seconds east of UTC in standard time (3600)
  Integer DaylightOffset = 0; // seconds east of UTC in daylight-saving time; StandardOffset without
  bool HasDaylight = false;
  String StandardName; // abbreviation in standard time ("CET")
  String DaylightName; // abbreviation in daylight-saving time ("CEST"); empty without
  String DisplayName;  // "(UTC+01:00) Europe/Berlin"
  // The classic bias: minutes to add to local standard time to get UTC (-60 for Berlin).
  Integer Bias() const { return -StandardOffset / 60; }
};

// The zones ordered by standard offset, then name (the order of a zone picker).
std::vector<TVYKTimeZone> GetTimeZoneArray();
// The same for another copy of the database (a directory laid out like /usr/share/zoneinfo).
std::vector<TVYKTimeZone> GetTimeZoneArray(const String& ZoneInfoDir);

// These replace the contents of List. Zone names in the order of GetTimeZoneArray.
void GetTimeZoneStrings(vcl::TStrings* List);
// The distinct standard-time abbreviations, in the order of GetTimeZoneArray.
void GetTimeZoneStandardStrings(vcl::TStrings* List);
// The distinct daylight-saving abbreviations of the zones that have one, in the same order.
void GetTimeZoneDaylightStrings(vcl::TStrings* List);
// The display names of Zones, in their order.
void GetTimeZoneDisplayStrings(vcl::TStrings* List, const std::vector<TVYKTimeZone>& Zones);

// The path of the system database.
const String& ZoneInfoDirectory();

// Reads the current rule of one TZif file's contents; false when they are no TZif data.
bool ReadTZif(const std::vector<Byte>& Data, TVYKTimeZone& Zone);
// Reads a POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3", "<+03>-3"); false when it is malformed.
bool ReadPosixTZ(const String& Rule, TVYKTimeZone& Zone);

} // namespace qbase
