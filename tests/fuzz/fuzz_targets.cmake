# What every libFuzzer target gets, whoever defined it: a run of the inputs that once found a fault
# (regressions/ beside its CMakeLists.txt) in the bounded runs, and a line in fuzz_targets.txt,
# from which `make fuzz-long` runs each target for a long time.
#
# A libFuzzer target is an executable of a folder under tests/fuzz/ built with -fsanitize=fuzzer.

function(koru_fuzz_targets groups)
  set(listing "")
  foreach(group ${groups})
    get_property(targets DIRECTORY ${group} PROPERTY BUILDSYSTEM_TARGETS)
    file(GLOB regressions CONFIGURE_DEPENDS ${group}/regressions/*)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      set(flags "")
      foreach(property LINK_OPTIONS LINK_LIBRARIES COMPILE_OPTIONS)
        get_target_property(values ${target} ${property})
        string(APPEND flags " ${values}")
      endforeach()
      if(NOT type STREQUAL "EXECUTABLE" OR NOT flags MATCHES "-fsanitize=[a-z,]*fuzzer")
        continue()
      endif()
      if(regressions)
        add_test(NAME ${target}_regressions_fuzz COMMAND ${target} ${regressions})
      endif()
      string(APPEND listing "${target} $<TARGET_FILE:${target}> ${group}\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${listing}")
endfunction()
