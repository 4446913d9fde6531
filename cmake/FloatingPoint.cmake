# Refuses, when the build is configured, any compiler option that changes floating point results:
# the model's doubles decide the game, and a machine built with one would play a game of its own
# (the join's identity digests the sources, not the options). Included from the top-level
# CMakeLists.txt before anything is built; -ffp-contract=off is added there.
# Each option is named where it came in: the flags of every configuration (the environment's
# CXXFLAGS and a toolchain's become CMAKE_CXX_FLAGS), CMAKE_C_FLAGS where C is enabled, and words
# given with the compiler itself. The compiler is then asked what the flags of this configuration
# make of floating point, so a member of the family not named below is refused too.

# Whole arguments, anchored. Contraction of a*b+c is allowed only off; 387 maths keeps excess precision.
set(ORV_FP_REFUSED
  "-ffast-math" "-Ofast" "-funsafe-math-optimizations" "-fassociative-math" "-freciprocal-math"
  "-ffinite-math-only" "-fno-honor-nans" "-fno-honor-infinities" "-fno-signed-zeros"
  "-ffp-contract=(fast|on|fast-honor-pragmas)" "-fcx-limited-range" "-fcx-fortran-rules"
  "-fcomplex-arithmetic=(basic|improved)" "-fapprox-func" "-ffp-model=(fast|aggressive)"
  "-mfpmath=(387|387\\+sse|sse\\+387|both)" "-fexcess-precision=fast" "-mrecip(=.*)?" "-mdaz-ftz"
  "-fdenormal-fp-math(-f32)?=.*")

set(fp_sources CMAKE_CXX_FLAGS CMAKE_CXX_COMPILER_ARG1)
set(fp_configurations DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
if(CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" fp_type)
  list(APPEND fp_configurations ${fp_type})
  list(REMOVE_DUPLICATES fp_configurations)
endif()
foreach(configuration ${fp_configurations})
  list(APPEND fp_sources CMAKE_CXX_FLAGS_${configuration})
endforeach()
get_property(fp_languages GLOBAL PROPERTY ENABLED_LANGUAGES)
if("C" IN_LIST fp_languages)
  list(APPEND fp_sources CMAKE_C_FLAGS CMAKE_C_COMPILER_ARG1)
  foreach(configuration ${fp_configurations})
    list(APPEND fp_sources CMAKE_C_FLAGS_${configuration})
  endforeach()
endif()

set(fp_found)
foreach(source ${fp_sources})
  separate_arguments(fp_words UNIX_COMMAND "${${source}}")
  foreach(word ${fp_words})
    foreach(refused ${ORV_FP_REFUSED})
      if(word MATCHES "^(${refused})$")
        list(APPEND fp_found "${word} (in ${source})")
      endif()
    endforeach()
  endforeach()
endforeach()

# What the compiler makes of this configuration's flags: each macro it defines for an option of
# the family, and a float evaluated in a wider type than its own.
if(NOT fp_found)
  separate_arguments(fp_words UNIX_COMMAND "${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${fp_type}}")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} ${fp_words} -dM -E -x c++ -
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE fp_macros
    ERROR_VARIABLE fp_error
    RESULT_VARIABLE fp_result)
  if(NOT fp_result EQUAL 0)
    message(FATAL_ERROR "The compiler refused this build's flags:\n${fp_error}")
  endif()
  foreach(macro __FAST_MATH__ __ASSOCIATIVE_MATH__ __RECIPROCAL_MATH__ __NO_SIGNED_ZEROS__)
    if(fp_macros MATCHES "#define ${macro} ")
      list(APPEND fp_found "an option that defines ${macro}")
    endif()
  endforeach()
  if(fp_macros MATCHES "#define __FINITE_MATH_ONLY__ 1")
    list(APPEND fp_found "an option that defines __FINITE_MATH_ONLY__")
  endif()
  if(fp_macros MATCHES "#define __FLT_EVAL_METHOD__ ([^0\n][^\n]*)")
    list(APPEND fp_found "an option that evaluates floating point in excess precision (__FLT_EVAL_METHOD__ ${CMAKE_MATCH_1})")
  endif()
endif()

if(fp_found)
  list(JOIN fp_found "\n  " fp_list)
  message(FATAL_ERROR "Refused: options that change floating point results, so this build would play a game of its own:\n  ${fp_list}\nThe game's doubles must give the same bits whatever compiled them; configure without them.")
endif()
