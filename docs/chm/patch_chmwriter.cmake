# Makes a copy of Free Pascal's chmwriter.pas that writes no time of day into the help file.
# Called as
#   cmake -DSOURCE=<fpcsrc>/packages/chm/src/chmwriter.pas -DTARGET=<copy> -P patch_chmwriter.cmake
#
# FPC 3.2.2 stamps the file's header and its #SYSTEM entry with the milliseconds of the day
# at which it was written, so two builds of the same pages differ. The copy writes 0 there;
# help viewers do not read either. The file is copied whole, with its licence header.
file(READ "${SOURCE}" text)
set(stamp "MilliSecondOfTheDay(Now)")
string(FIND "${text}" "${stamp}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE}: the time stamp was not found; "
                        "this FPC version needs a look before the help file can be built")
endif()
string(REPLACE "${stamp}" "0" text "${text}")
file(WRITE "${TARGET}" "${text}")
