# Writes the source that names the rules of this build: a digest of every source file (.cpp and
# .h) of the folders that decide the game, by their paths and contents, so that a build whose
# rules differ in anything carries another identity without anyone bumping a number.
# Usage: cmake -DROOT=<source root> -DDIRS=<folder,folder,...> -DOUTPUT=<file> -P RulesIdentity.cmake
# ROOT is absolute (files are named from it); DIRS are relative to it, and each folder's own
# files count, not those of its subfolders. A folder with no such file stops the script: a list that
# hashes nothing would name every build alike.
cmake_minimum_required(VERSION 3.25)
foreach(required ROOT DIRS OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RulesIdentity.cmake needs -D${required}=...")
  endif()
endforeach()

if(NOT IS_ABSOLUTE "${ROOT}")
  message(FATAL_ERROR "RulesIdentity.cmake: ROOT ${ROOT} is no absolute path")
endif()
string(REPLACE "," ";" folders "${DIRS}")
if(NOT folders)
  message(FATAL_ERROR "RulesIdentity.cmake: DIRS names no folder")
endif()
set(files)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    message(FATAL_ERROR "RulesIdentity.cmake: no folder ${ROOT}/${folder}")
  endif()
  file(GLOB found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  if(NOT found)
    message(FATAL_ERROR "RulesIdentity.cmake: no .cpp or .h file in ${ROOT}/${folder}")
  endif()
  list(APPEND files ${found})
endforeach()
list(REMOVE_DUPLICATES files)
# The same files give the same digest wherever the tree lies and in whatever order they were found.
list(SORT files)
set(listing "")
foreach(file ${files})
  file(SHA256 "${ROOT}/${file}" content)
  string(APPEND listing "${file} ${content}\n")
endforeach()
string(SHA256 digest "${listing}")
# Eight bytes travel in a join.
string(SUBSTRING "${digest}" 0 16 digest)
set(bytes "")
foreach(at RANGE 0 14 2)
  string(SUBSTRING "${digest}" ${at} 2 byte)
  string(APPEND bytes "0x${byte}, ")
endforeach()
string(REGEX REPLACE ", $" "" bytes "${bytes}")
list(LENGTH files count)
list(JOIN folders " " named)
set(text "// Made by cmake/RulesIdentity.cmake from ${count} source files of the folders that decide the game.
// Folders: ${named}
#include \"net/GameIdentity.h\"

GameIdentity::Digest GameIdentity::OfRules() { return {${bytes}}; }
")
file(WRITE "${OUTPUT}" "${text}")
