# Makes a copy of Free Pascal's chmfilewriter.pas whose context-id map holds the
# bare page name. Called as
#   cmake -DSOURCE=<fpcsrc>/packages/chm/src/chmfilewriter.pas -DTARGET=<copy> -P patch_chmfilewriter.cmake
#
# FPC 3.2.2 joins the project's folder to each page name before it stores the
# name under the topic number, so a help viewer looks for the page under the
# build path and falls back to the default page. The file is copied whole, with
# its licence header; only that one call changes.
file(READ "${SOURCE}" text)
set(broken "Writer.AddContext(nd.ContextNumber,IncludeTrailingPathDelimiter(FBasePath)+files[i]);")
set(fixed "Writer.AddContext(nd.ContextNumber,files[i]);")
string(FIND "${text}" "${broken}" at)
if(at EQUAL -1)
    string(FIND "${text}" "${fixed}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SOURCE}: the context-map call was not found; "
                            "this FPC version needs a look before the help file can be built")
    endif()
    # This FPC already stores bare names; the copy is used unchanged.
else()
    string(REPLACE "${broken}" "${fixed}" text "${text}")
endif()
file(WRITE "${TARGET}" "${text}")
