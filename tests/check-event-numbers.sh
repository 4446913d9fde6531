#!/usr/bin/env bash
# Every event number is written once, in src/foundation/EventCodes.h, and everywhere else by its
# name. A listener that compares with a number of its own, or counts on the list's order
# (kShipAdded + 1 for the next event), goes deaf to its event when the list is renumbered, and
# nothing says so; the list's static_assert only refuses a number used twice.
# Refused in every C++ file of src/, apps/, tests/, bench/, fuzz/ and tools/ but the list, with
# comments and quoted text set aside:
# - a number of the list as a case label, as the first argument of Broadcast, Notify or OnCommand,
#   compared with a message, or on a line that names messages (a test's heard messages);
# - in those places, a constant of the file's own that holds a number of the list;
# - a constant named as an event of the list and given a number, whichever;
# - adding to or taking from an event's name.
# A control's id may be any number: only the events' numbers are the list's.
# Usage: check-event-numbers.sh <source root>
set -euo pipefail
root=$1
list=$root/src/foundation/EventCodes.h
[[ -f $list ]] || { echo "no event list at $list"; exit 1; }
folders=$(cd "$root" && for folder in src apps tests bench fuzz tools; do if [[ -d $folder ]]; then echo "$folder"; fi; done)
# shellcheck disable=SC2086 # the folder names hold no blanks
sources=$(cd "$root" && find $folders -type f \
  \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.inc' -o -name '*.ipp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' \) \
  ! -path src/foundation/EventCodes.h | sort)
# Each file is read twice: its constants first, then its uses of them.
# shellcheck disable=SC2046 # the file names hold no blanks
cd "$root" && awk -v listFile="$list" '
  function addToken(text) { tokens[++count] = text }
  # The line without comments, quoted text and character literals (their quotes stay), as tokens:
  # words and numbers, the two-character operators, single characters.
  function tokenize(line,    n, i, c, pair, out, quote, j) {
    count = 0
    out = ""; n = length(line); i = 1
    while (i <= n) {
      if (inComment) {
        j = index(substr(line, i), "*/")
        if (j == 0) { i = n + 1; break }
        i += j + 1; inComment = 0; out = out " "; continue
      }
      c = substr(line, i, 1); pair = substr(line, i, 2)
      if (pair == "//") break
      if (pair == "/*") { inComment = 1; i += 2; continue }
      if (c == "\"" || c == "\047") {
        quote = c; ++i
        while (i <= n) {
          c = substr(line, i, 1)
          if (c == "\\") { i += 2; continue }
          if (c == quote) break
          ++i
        }
        out = out " " quote quote " "; ++i; continue
      }
      out = out c; ++i
    }
    n = length(out); i = 1
    while (i <= n) {
      c = substr(out, i, 1)
      if (c ~ /[ \t\r]/) { ++i; continue }
      if (c ~ /[A-Za-z0-9_]/) {
        j = i
        while (j <= n && substr(out, j, 1) ~ /[A-Za-z0-9_]/) ++j
        addToken(substr(out, i, j - i)); i = j; continue
      }
      pair = substr(out, i, 2)
      if (pair == "::" || pair == "==" || pair == "!=" || pair == "<=" || pair == ">=" || pair == "->" || pair == "++" || pair == "--") {
        addToken(pair); i += 2; continue
      }
      addToken(c); ++i
    }
    tokens[0] = tokens[count + 1] = tokens[count + 2] = tokens[count + 3] = ""
  }
  # The value a token names, from the last word of a qualified name (player::kShipAdded, and then
  # qualified is set), with brackets and a cast to int32_t set aside; "" when the tokens from i
  # on name no word.
  function valueAt(i) {
    qualified = 0
    while (i <= count && (tokens[i] == "(" || tokens[i] == "static_cast" || tokens[i] == "<" || tokens[i] == "int32_t" || tokens[i] == ">")) ++i
    if (i > count || tokens[i] !~ /^[A-Za-z0-9_]+$/) return ""
    while (i + 2 <= count && tokens[i + 1] == "::" && tokens[i + 2] ~ /^[A-Za-z0-9_]+$/) { i += 2; qualified = 1 }
    return tokens[i]
  }
  function refuse(what) {
    printf "%s:%d: %s: %s\n", FILENAME, FNR, what, text
    failed = 1
  }
  # A value in a place where an event is sent or heard.
  function checkHeard(value) {
    if (value in eventName) refuse("event " value " written by hand; name it " eventName[value])
    else if (!qualified && (value in constant)) refuse(value " holds event " constant[value] " by hand; name it " eventName[constant[value]])
  }
  BEGIN {
    while ((getline line < listFile) > 0) {
      while (match(line, /X\(k[A-Za-z0-9_]+, *[0-9]+\)/)) {
        entry = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        split(entry, part, ",")
        name = part[1]; number = part[2]; gsub(/ /, "", number)
        eventName[number] = name; isEvent[name] = 1; ++events
      }
    }
    if (events == 0) { print "no event read from " listFile ": the reading is broken"; failed = 1; exit 1 }
    # Only a line with one of these words, or one a block comment may span, is taken apart.
    interesting = "case|Broadcast|Notify|OnCommand|message"
    for (number in eventName) interesting = interesting "|" number
    for (name in isEvent) interesting = interesting "|" name
  }
  FNR == 1 {
    second = (FILENAME in seen)
    seen[FILENAME] = 1
    inComment = 0
    if (!second) split("", constant)
  }
  !inComment && index($0, "/*") == 0 && $0 !~ interesting { next }
  {
    text = $0; sub(/^[ \t]+/, "", text)
    tokenize($0)
    for (i = 1; i <= count; ++i) {
      word = tokens[i]
      # A constant given a number: kShipAdded = 1010; or kShipAdded{1010}.
      if (word ~ /^k[A-Za-z0-9_]*$/ && (tokens[i + 1] == "=" || tokens[i + 1] == "{") && tokens[i + 2] ~ /^[0-9]+$/ &&
          (tokens[i + 3] == ";" || tokens[i + 3] == "," || tokens[i + 3] == "}")) {
        if (!second && (tokens[i + 2] in eventName)) constant[word] = tokens[i + 2]
        else if (second && (word in isEvent)) refuse("a copy of event " word " with a number of its own")
      }
    }
    if (!second) next
    speaksOfMessages = 0
    for (i = 1; i <= count; ++i) if (tokens[i] == "messages") speaksOfMessages = 1
    for (i = 1; i <= count; ++i) {
      word = tokens[i]
      if (word == "case") checkHeard(valueAt(i + 1))
      else if ((word == "Broadcast" || word == "Notify" || word == "OnCommand") && tokens[i + 1] == "(") checkHeard(valueAt(i + 2))
      else if (word == "message" && tokens[i + 1] ~ /^([!=<>]=|[<>])$/) checkHeard(valueAt(i + 2))
      else if (word ~ /^([!=<>]=|[<>])$/ && tokens[i + 1] == "message" && i > 1) {
        qualified = tokens[i - 2] == "::"
        checkHeard(tokens[i - 1])
      }
      else if (speaksOfMessages && (word in eventName)) refuse("event " word " written by hand; name it " eventName[word])
      # The list promises names, not an order: the event after one is no event of its.
      if ((word in isEvent) && tokens[i + 1] != "::" && (tokens[i + 1] == "+" || tokens[i + 1] == "-" || tokens[i - 1] == "+" || tokens[i - 1] == "-"))
        refuse("arithmetic on event " word "; name each event")
    }
  }
  END {
    if (failed) exit 1
    print "every event number outside src/foundation/EventCodes.h is written by its name"
  }
' $(for file in $sources; do echo "$file $file"; done)
