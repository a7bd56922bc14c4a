# The fuzz build (preset "fuzz", clang): a libFuzzer harness for each reader of outside data, built
# from the few sources those readers need rather than the whole game.
#
#   ./build/fuzz/fuzz_csv_reader -max_total_time=3600 /tmp/csv-corpus content/packaged/Localization

set(fuzz_sources
    app/session/SessionScript.cpp
    engine/ar/TargetCollection.cpp
    engine/core/Component.cpp
    engine/core/Entity.cpp
    engine/core/Guard.cpp
    engine/core/Lifecycle.cpp
    engine/core/Object.cpp
    engine/core/Routine.cpp
    engine/core/Runtime.cpp
    engine/core/SceneManager.cpp
    engine/core/StaticReset.cpp
    engine/core/Transform.cpp
    engine/log/Debug.cpp
    engine/platform/Application.cpp
    engine/platform/Clock.cpp
    engine/platform/DesktopApplication.cpp
    engine/platform/FileIo.cpp
    engine/platform/Files.cpp
    engine/platform/Permission.cpp
    engine/platform/PlayerPrefs.cpp
    engine/platform/Random.cpp
    engine/platform/Services.cpp
    engine/platform/TestApplication.cpp
    engine/platform/Url.cpp
    engine/platform/WebRequest.cpp
    engine/platform/WebRequestService.cpp
    engine/platform/WebRequestSystem.cpp
    game/ar/MarkerType.cpp
    game/gameplay/FlagsManager.cpp
    game/localisation/CSVReader.cpp
    game/localisation/LangEnum.cpp
    game/localisation/LanguageTable.cpp
    game/localisation/LocalizationIDKey.cpp
    game/localisation/LocalizationManager.cpp
    game/localisation/Utf8Repair.cpp)
list(TRANSFORM fuzz_sources PREPEND ${PROJECT_SOURCE_DIR}/)

add_library(lumora_fuzz_readers STATIC ${fuzz_sources})
target_include_directories(lumora_fuzz_readers PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(lumora_fuzz_readers PUBLIC -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
target_compile_definitions(lumora_fuzz_readers PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(lumora_fuzz_readers PUBLIC fmt::fmt glm::glm ICU::uc)

# One harness per reader, with the folders of our own files that seed it.
set(fuzz_harnesses
    "fuzz_csv_reader|CsvReaderFuzz.cpp|content/packaged/Localization"
    "fuzz_target_collection|TargetCollectionFuzz.cpp|content/packaged/Targets"
    "fuzz_player_prefs|PlayerPrefsFuzz.cpp|fuzz/corpus/prefs"
    "fuzz_session_script|SessionScriptFuzz.cpp|content/walkthroughs")
set(fuzz_runs 4000 CACHE STRING "How many inputs each harness tries in the fuzz test run")
foreach(harness IN LISTS fuzz_harnesses)
  string(REPLACE "|" ";" parts "${harness}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  list(GET parts 2 seeds)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/fuzz/${source})
  target_link_libraries(${name} PRIVATE lumora_fuzz_readers)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  # A bounded run from the seeds; what it finds goes to a scratch corpus, never into the seeds.
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   $<TARGET_FILE:${name}> -runs=${fuzz_runs} -max_len=8192 -seed=1
                   -artifact_prefix=${CMAKE_BINARY_DIR}/
                   ${CMAKE_BINARY_DIR}/corpus/${name} ${PROJECT_SOURCE_DIR}/${seeds})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/corpus/${name})
endforeach()
