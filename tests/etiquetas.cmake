# The test groups, as CTest labels: ctest -L picks one. unidade needs no display
# and no tool beyond the package's build dependencies and GoogleTest; telas
# runs the real screens under Xvfb; e2e the whole game under Xvfb; pacote
# builds, checks or installs it as a package; lento is the long rest
# (sanitizers, valgrind, the soak, the benchmark, the format check).
# make check runs unidade and telas.

# The one way to declare a test:
#   snackit_teste(NAME GROUP COMMAND ... [WORKING_DIRECTORY DIR] [PROPERTIES ...])
# GROUP is one of the groups above, or a quoted list of them.
function(snackit_teste nome grupo)
  cmake_parse_arguments(PARSE_ARGV 2 T "" "WORKING_DIRECTORY" "COMMAND;PROPERTIES")
  if(T_UNPARSED_ARGUMENTS OR NOT T_COMMAND)
    message(FATAL_ERROR "snackit_teste(${nome}): NAME GROUP COMMAND ... [WORKING_DIRECTORY] [PROPERTIES]")
  endif()
  if(T_WORKING_DIRECTORY)
    add_test(NAME ${nome} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  else()
    add_test(NAME ${nome} COMMAND ${T_COMMAND})
  endif()
  set_tests_properties(${nome} PROPERTIES LABELS "${grupo}" ${T_PROPERTIES})
  set_property(GLOBAL APPEND PROPERTY SNACKIT_TESTES ${nome})
endfunction()

# At the end of a directory: a test declared another way, without a group, or
# with a group of another name, would silently drop out of make check or of
# the package build.
function(snackit_conferir_etiquetas)
  set(grupos unidade telas e2e pacote lento)
  get_property(declarados GLOBAL PROPERTY SNACKIT_TESTES)
  get_property(testes DIRECTORY PROPERTY TESTS)
  foreach(t ${testes})
    if(NOT t IN_LIST declarados)
      message(FATAL_ERROR "test ${t} is not declared with snackit_teste (tests/etiquetas.cmake)")
    endif()
    get_test_property(${t} LABELS etiquetas)
    if(NOT etiquetas)
      message(FATAL_ERROR "test ${t} has no label (tests/etiquetas.cmake lists them)")
    endif()
    foreach(e ${etiquetas})
      if(NOT e IN_LIST grupos)
        message(FATAL_ERROR "test ${t}: label ${e} is none of ${grupos}")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL snackit_conferir_etiquetas)
