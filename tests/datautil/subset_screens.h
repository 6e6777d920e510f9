// Screen texts and fixture data shared by the end-to-end tests of choices 3
// and 4, in transcript form (each reply echoed after its prompt, then a line
// end).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/datautil/master_menu_text.h"
#include "testsupport/temp_dir.h"

namespace subsettest {

using testsupport::as_written;
using testsupport::menu_choice;

inline std::string answered(const std::string& prompt, const std::string& reply) { return prompt + reply + "\n"; }

inline const std::string kEnd = menu_choice("7");
inline const std::string kContinue = answered("HIT RETURN TO CONTINUE.", "");
inline const std::string kInputError = answered("INPUT ERROR. HIT RETURN TO CONTINUE.", "");
inline std::string error_line(int code) { return "ERROR  " + std::to_string(code) + " \n"; }

// A count in the standard number form followed by `text`.
inline std::string count_line(int count, const std::string& text) {
  return " " + std::to_string(count) + " " + text + "\n";
}

// The input data set prompt answered by `name`, with its item count.
inline std::string opened(const std::string& name, int items) {
  return answered("ENTER INPUT FILE NAME : ", name) + count_line(items, " ITEMS IN THIS FILE.") + "\n";
}
inline std::string output_named(const std::string& name) { return answered("ENTER OUTPUT FILE NAME : ", name); }

inline std::string records_question(const std::string& answer) {
  return answered("DO YOU WISH TO SELECT A SUBSET OF RECORDS ? (YES/NO) : ", answer);
}
inline std::string items_question(const std::string& answer) {
  return answered("DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : ", answer);
}
// The item number prompt for a data set of `items` items.
inline std::string item_number(int items, const std::string& reply) {
  return answered("ENTER ITEM NUMBER TO SELECT (1- " + std::to_string(items) + " )(OR 'END') : ", reply);
}
// Item selection answered "N": all items.
inline const std::string kAllItems = "\n" + items_question("N");

inline const std::string kSpecMenu =
    "\n"
    "RECORD SUBSET SPECIFICATION OPTIONS\n"
    "-----------------------------------------------\n"
    "1. USE CURRENT STATE-COUNTY CODE SPECIFICATIONS\n"
    "2. DISPLAY CURRENT SPECIFICATIONS\n"
    "3. OBTAIN SPECIFICATIONS FROM A FILE\n"
    "4. SAVE CURRENT SPECIFICATIONS INTO A FILE\n"
    "5. ENTER NEW SPECIFICATIONS\n"
    "6. RETURN TO MASTER MENU\n"
    "-----------------------------------------------\n";
// The specification menu answered by `number`.
inline std::string spec_menu(const std::string& number) { return kSpecMenu + answered("ENTER NUMBER : ", number); }

inline const std::string kEntryRule = std::string(73, '-') + "\n";
inline const std::string kEntryInstructions =
    "\n"
    "ENTER STATE-COUNTY CODES. THREE FORMS ARE VALID.\n" +
    kEntryRule +
    "FORM 1 : <GEOCODE>-<GEOCODE>            SPECIFIES A RANGE\n"
    "FORM 2 : <GEOCODE>                      SPECIFIES A SINGLE AREA.\n"
    "GEOCODE FOR COUNTIES IS 5 DIGITS : <STATE CODE><COUNTY CODE>\n"
    "GEOCODE FOR CITIES IS 6 DIGITS   : <STATE CODE><CITY CODE>\n"
    "FORM 3 : SAME AS FORM 2 BUT CONTAINING DON'T CARE CHARACTERS ('?').\n"
    "E.G. ??000 FOR COUNTIES SPECIFIES A GROUP OF 52 RECORDS, THE U.S. TOTAL RECORD\n"
    "50 STATE TOTAL RECORDS AND A RECORD FOR THE DISTRICT OF COLUMBIA.\n"
    "FORM 3 MUST BE USED ALONE. FORMS 1 AND 2 MAY BE INTERMIXED AND REPEATED\n"
    "BUT ALL CODES MUST BE IN ASCENDING SEQUENCE.\n" +
    kEntryRule;
inline std::string code_entry(const std::string& reply) { return answered("ENTER CODE(S) OR 'END' : ", reply); }
inline const std::string kClosingNotice =
    "THE AREA CODES SELECTED ARE NOW THE CURRENT SPECIFICATIONS.\n" + kContinue + "\n";

// Choice 5 of the specification menu with `entries` typed and "END".
inline std::string entered(const std::vector<std::string>& entries) {
  std::string out = spec_menu("5") + kEntryInstructions;
  for (const auto& e : entries) out += code_entry(e);
  return out + code_entry("END") + kClosingNotice;
}
// The replies for entered(): "5", the entries, "END" and the closing notice.
inline std::vector<std::string> entering(const std::vector<std::string>& entries) {
  std::vector<std::string> replies{"5"};
  replies.insert(replies.end(), entries.begin(), entries.end());
  replies.push_back("END");
  replies.push_back("");
  return replies;
}

// Choice 2 of the specification menu showing `lines`.
inline std::string displayed(const std::vector<std::string>& lines) {
  std::string out = spec_menu("2") + "\nAREAS CURRENTLY SPECIFIED\n-------------\n";
  for (const auto& l : lines) out += l + "\n";
  return out + "-------------\n" + kContinue;
}

// Appends `more` to `replies`.
inline void add(std::vector<std::string>& replies, const std::vector<std::string>& more) {
  replies.insert(replies.end(), more.begin(), more.end());
}

// --- the data set POP: three items, county and city codes -----------------

inline const std::string kPopDictionary = "POPULATION\nAREA\nINCOME\n";
struct PopRecord {
  std::string code;
  std::string fields;  // the item pairs as written
};
inline const std::vector<PopRecord> kPopRecords = {
    {"00000", " 0 , 5000 , 0 , 900 , 0 , 20000 "},  {"01000", " 0 , 3000 , 0 , 500 , 0 , 21000 "},
    {"01001", " 3 , 1234.6 , 0 , 100 , 0 , 22000 "}, {"010010", " 0 , 40 , 0 , 1 , 0 , 23000 "},
    {"01003", " 0 , 700 , 1 , 200 , 0 , 24000 "},   {"01005", " 0 , 800 , 0 , 150 , 0 ,-25000 "},
    {"01006", " 0 , 900 , 0 , 50 , 0 , 26000 "},    {"02000", " 0 , 2000 , 0 , 400 , 0 , 27000 "},
    {"02001", " 0 , 2100 , 0 , 410 , 0 , 28000 "},  {"560449", " 0 , 1 , 0 , 1 , 0 , 1 "},
    {"56045", " 0 , 2 , 0 , 2 , 0 , 2 "},           {"560450", " 0 , 3 , 0 , 3 , 0 , 3 "},
    {"56046", " 0 , 4 , 0 , 4 , 0 , 4 "},
};
inline std::string pop_data() {
  std::string text;
  for (const auto& r : kPopRecords) text += r.code + "," + r.fields + "\n";
  return text;
}
// Writes POP.TXT and POP.DCT on the current drive of `disk`.
inline void put_pop(const testsupport::TempDir& disk) {
  disk.write("POP.TXT", as_written(pop_data()));
  disk.write("POP.DCT", as_written(kPopDictionary));
}

// The listing of POP with all three items.
inline const std::string kPopHeading = "  ID       POPULATI    AREA    INCOME\n";
inline const std::string kPopRule = "------  ----------- ----------- -----------\n";
// A record line: the code in six positions, a blank, then flag (2) and
// value (10) per item; the numbers are given as they are shown.
inline std::string row(const std::string& code, const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string line = code + std::string(code.size() < 6 ? 6 - code.size() : 0, ' ') + " ";
  for (const auto& [flag, value] : pairs) {
    line += std::string(flag.size() < 2 ? 2 - flag.size() : 0, ' ') + flag;
    line += std::string(value.size() < 10 ? 10 - value.size() : 0, ' ') + value;
  }
  return line + "\n";
}
// The POP rows as listed with all items.
inline std::string pop_row(const std::string& code) {
  struct Shown {
    const char* code;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  static const std::vector<Shown> rows = {
      {"00000", {{"0", "5000"}, {"0", "900"}, {"0", "20000"}}},
      {"01000", {{"0", "3000"}, {"0", "500"}, {"0", "21000"}}},
      {"01001", {{"3", "1235"}, {"0", "100"}, {"0", "22000"}}},
      {"010010", {{"0", "40"}, {"0", "1"}, {"0", "23000"}}},
      {"01003", {{"0", "700"}, {"1", "200"}, {"0", "24000"}}},
      {"01005", {{"0", "800"}, {"0", "150"}, {"0", "-25000"}}},
      {"01006", {{"0", "900"}, {"0", "50"}, {"0", "26000"}}},
      {"02000", {{"0", "2000"}, {"0", "400"}, {"0", "27000"}}},
      {"02001", {{"0", "2100"}, {"0", "410"}, {"0", "28000"}}},
      {"560449", {{"0", "1"}, {"0", "1"}, {"0", "1"}}},
      {"56045", {{"0", "2"}, {"0", "2"}, {"0", "2"}}},
      {"560450", {{"0", "3"}, {"0", "3"}, {"0", "3"}}},
      {"56046", {{"0", "4"}, {"0", "4"}, {"0", "4"}}},
  };
  for (const auto& r : rows)
    if (code == r.code) return row(code, r.pairs);
  return row(code, {});
}
// A whole listing of POP with all items: the heading, the rows of `codes`,
// the rule, the count and the pause.
inline std::string pop_listing(const std::vector<std::string>& codes) {
  std::string out = "\n" + kPopHeading + kPopRule;
  for (const auto& c : codes) out += pop_row(c);
  return out + kPopRule + count_line(static_cast<int>(codes.size()), " RECORDS LISTED") + kContinue;
}

}  // namespace subsettest
