# The application icon, checked against the pictures that make_icon draws it from.
ambrena_gtest(test_icon SOURCES test_icon.cpp)
target_link_libraries(test_icon PRIVATE make_icon_encoder)

# The Windows resource script, compiled here by the cross resource compiler and read back.
find_program(AMBRENA_WINDRES i686-w64-mingw32-windres)
if(NOT AMBRENA_WINDRES)
    message(WARNING "i686-w64-mingw32-windres (Debian binutils-mingw-w64-i686) not found: "
                    "test_version_resource will fail")
endif()
ambrena_gtest(test_version_resource SOURCES test_version_resource.cpp)
target_link_libraries(test_version_resource PRIVATE make_icon_encoder)  # for its byte reader
target_compile_definitions(test_version_resource PRIVATE
    AMBRENA_WINDRES="${AMBRENA_WINDRES}"
    AMBRENA_RC_PREPROCESSOR="${CMAKE_CXX_COMPILER}")
