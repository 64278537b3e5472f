# Writes the checkpoint(6) manual page from the README's sections about the command line, so
# the page says what the README says:
#   cmake -DREADME=README.md -DOUT=checkpoint.6 -DVERSION=0.1.0 -P tools/ReadmeToMan.cmake
# Markdown is read as the README writes it: "## " headings, "- " items with two-space
# continuation lines, "| a | b |" tables, `code` and **bold**.

cmake_minimum_required(VERSION 3.25)

set(SECTIONS "The `checkpoint` command" "The window" "Saved state" "Scenario scripts" "Scenes")

# One list entry a line: the characters CMake's lists give a meaning to stand in for themselves
# until the page is written.
file(READ "${README}" text)
string(REPLACE ";" "@SEMI@" text "${text}")
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Inline markup: `code` and **bold** in bold; backslashes and a leading dot or quote escaped.
function(inline text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(TIMESTAMP year "%Y" UTC)
set(page ".TH CHECKPOINT 6 \"${year}\" \"checkpoint ${VERSION}\" \"Games\"\n")
string(APPEND page ".SH NAME\ncheckpoint \\- a first-person checkpoint-guard game\n")
string(APPEND page ".SH SYNOPSIS\n"
       "\\fBcheckpoint\\fR [\\fIglobal options\\fR] \\fIsubcommand\\fR [\\fIoptions\\fR]\n")
set(inside OFF)
foreach(line IN LISTS lines)
  # A bar inside a table's cell is written \| there.
  string(REPLACE "\\|" "@BAR@" line "${line}")
  if(line MATCHES "^## (.*)$")
    set(title "${CMAKE_MATCH_1}")
    if(title IN_LIST SECTIONS)
      set(inside ON)
      string(REPLACE "`" "" title "${title}")
      string(TOUPPER "${title}" title)
      string(APPEND page ".SH \"${title}\"\n")
    else()
      set(inside OFF)
    endif()
    continue()
  endif()
  if(NOT inside)
    continue()
  endif()
  if(line MATCHES "^### (.*)$")
    inline("${CMAKE_MATCH_1}" title)
    string(APPEND page ".SS \"${title}\"\n")
  elseif(line STREQUAL "")
    string(APPEND page ".PP\n")
  elseif(line MATCHES "^\\|[-| ]+\\|$")
    # a table's rule under its header
  elseif(line MATCHES "^\\|([^|]*)\\|([^|]*)\\|$")
    string(STRIP "${CMAKE_MATCH_1}" first)
    string(STRIP "${CMAKE_MATCH_2}" second)
    inline("${first}" first)
    inline("${second}" second)
    string(APPEND page ".TP\n${first}\n${second}\n")
  elseif(line MATCHES "^- (.*)$")
    inline("${CMAKE_MATCH_1}" text)
    string(APPEND page ".IP \\(bu 2\n${text}\n")
  else()
    string(STRIP "${line}" line)
    inline("${line}" text)
    string(APPEND page "${text}\n")
  endif()
endforeach()
string(APPEND page ".SH FILES\n.TP\n\\fB$XDG_DATA_HOME/checkpoint/prefs.db\\fR\nthe saved state\n")
string(APPEND page ".TP\n\\fB$XDG_DATA_HOME/checkpoint/analytics.db\\fR\nthe analytics outbox\n")
string(APPEND page ".TP\n\\fB$XDG_DATA_HOME/checkpoint/settings.json\\fR\n"
       "the outside services' settings (\\fBcheckpoint settings \\-\\-defaults\\fR lists them)\n")
string(REPLACE "@BAR@" "|" page "${page}")
string(REPLACE "@SEMI@" ";" page "${page}")
string(REPLACE "@OPEN@" "[" page "${page}")
string(REPLACE "@CLOSE@" "]" page "${page}")
file(WRITE "${OUT}" "${page}")
