# The test groups, as CTest labels: ctest -L picks one. unidade needs no display
# and no tool beyond the package's build dependencies and GoogleTest; telas
# runs the real screens under Xvfb; e2e the whole game under Xvfb; pacote
# builds, checks or installs it as a package; lento is the long rest
# (sanitizers, valgrind, the soak, the benchmark, the format check).
# make check runs unidade and telas.

# Labels every test of this directory added since antes (a list of tests
# taken earlier) that has no label of its own.
function(snackit_etiquetar_novos etiqueta antes)
  get_property(testes DIRECTORY PROPERTY TESTS)
  foreach(t ${testes})
    get_test_property(${t} LABELS ja)
    if(NOT t IN_LIST antes AND NOT ja)
      set_tests_properties(${t} PROPERTIES LABELS ${etiqueta})
    endif()
  endforeach()
endfunction()

# At the end of a directory: a test without a group, or with a group of
# another name, would silently drop out of make check or of the package build.
function(snackit_conferir_etiquetas)
  set(grupos unidade telas e2e pacote lento)
  get_property(testes DIRECTORY PROPERTY TESTS)
  foreach(t ${testes})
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
