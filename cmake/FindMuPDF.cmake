# Finds MuPDF's static archives and the third-party libraries they were built against.
# Defines MuPDF::MuPDF. Debian ships libmupdf.a and libmupdf-third.a (libmupdf-dev).
find_path(MuPDF_INCLUDE_DIR NAMES mupdf/fitz.h)
find_library(MuPDF_LIBRARY NAMES libmupdf.a mupdf)
find_library(MuPDF_THIRD_LIBRARY NAMES libmupdf-third.a mupdf-third)
find_library(MuPDF_MUJS_LIBRARY NAMES mujs)
find_library(MuPDF_GUMBO_LIBRARY NAMES gumbo)
find_library(MuPDF_OPENJP2_LIBRARY NAMES openjp2)
find_library(MuPDF_JBIG2DEC_LIBRARY NAMES jbig2dec)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MuPDF
    REQUIRED_VARS MuPDF_LIBRARY MuPDF_THIRD_LIBRARY MuPDF_INCLUDE_DIR MuPDF_MUJS_LIBRARY
                  MuPDF_GUMBO_LIBRARY MuPDF_OPENJP2_LIBRARY MuPDF_JBIG2DEC_LIBRARY)

if(MuPDF_FOUND AND NOT TARGET MuPDF::MuPDF)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(MuPDF_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    pkg_check_modules(MuPDF_HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
    find_package(JPEG REQUIRED)
    find_package(ZLIB REQUIRED)
    add_library(MuPDF::MuPDF INTERFACE IMPORTED)
    target_include_directories(MuPDF::MuPDF INTERFACE ${MuPDF_INCLUDE_DIR})
    target_link_libraries(MuPDF::MuPDF INTERFACE
        ${MuPDF_LIBRARY} ${MuPDF_THIRD_LIBRARY} ${MuPDF_MUJS_LIBRARY} ${MuPDF_GUMBO_LIBRARY}
        ${MuPDF_OPENJP2_LIBRARY} ${MuPDF_JBIG2DEC_LIBRARY} JPEG::JPEG ZLIB::ZLIB m
        PkgConfig::MuPDF_FREETYPE PkgConfig::MuPDF_HARFBUZZ)
endif()
mark_as_advanced(MuPDF_INCLUDE_DIR MuPDF_LIBRARY MuPDF_THIRD_LIBRARY MuPDF_MUJS_LIBRARY
    MuPDF_GUMBO_LIBRARY MuPDF_OPENJP2_LIBRARY MuPDF_JBIG2DEC_LIBRARY)
