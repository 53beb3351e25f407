# Fails when a file includes a layer it may not see: the engine sees no writer, no recogniser,
# no target and no program; the layout model sees common/ alone; EPUB sees of the Office
# writers only the XML and package layer; the programs see no MuPDF header; only ocr/ sees
# Tesseract's.
# Run with cmake -P from ctest.
set(rules
    "engine:layoutmodel/|office/|epub/|ocr/|targets/|app/|cli/|updater/|tesseract/"
    "common:engine/|layoutmodel/|office/|epub/|targets/|app/|cli/|platform/|updater/"
    "platform:engine/|layoutmodel/|office/|epub/|targets/|app/|cli/|common/|updater/"
    "layoutmodel:engine/|office/|epub/|ocr/|targets/|app/|cli/|platform/|updater/|mupdf/|tesseract/"
    "office:engine/|epub/|targets/|app/|cli/|updater/"
    "ocr:engine/|layoutmodel/|office/|epub/|targets/|app/|cli/|platform/|updater/"
    "epub:engine/|office/COOX|office/converter/|office/dml/|office/docx/|office/pptx/|office/xlsx/|targets/|app/|cli/|updater/"
    "targets:app/|cli/|updater/|tesseract/"
    "app:mupdf/|engine/mupdf/|engine/PageContent.h|tesseract/"
    "cli:mupdf/|engine/mupdf/|engine/PageContent.h|tesseract/"
    "updater:engine/|layoutmodel/|office/|epub/|targets/|app/|cli/")
set(failures "")
foreach(rule ${rules})
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 layer)
    list(GET parts 1 forbidden)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp"
        "${SOURCE_DIR}/${layer}/*.c")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})")
        if(includes)
            file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
            list(APPEND failures "${rel}: ${includes}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
message(STATUS "Layering holds")
