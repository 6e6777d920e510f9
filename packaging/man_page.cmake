# Writes a manual page from its template (man/NAME.1.in) with the folders of
# an install at PREFIX filled in: @DOC_DIR@ is where that install keeps the
# documents and sample diskettes, @VERSION@ the project's version.
# Run as a script (cmake -DTEMPLATE=... -P man_page.cmake) or included with
# the variables set:
#   TEMPLATE  the template
#   OUTPUT    the page to write
#   PREFIX    the install prefix; DOCDIR the documents folder below it
#   VERSION   the project's version
#   GZIP      when true, OUTPUT is compressed into OUTPUT.gz (gzip -9n: no
#             name or time stamp, so that the same page gives the same bytes)
foreach(var TEMPLATE OUTPUT PREFIX DOCDIR VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} not set")
  endif()
endforeach()
if(IS_ABSOLUTE "${DOCDIR}")
  set(DOC_DIR "${DOCDIR}")
else()
  set(DOC_DIR "${PREFIX}/${DOCDIR}")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
if(GZIP)
  execute_process(COMMAND gzip -9nf "${OUTPUT}" RESULT_VARIABLE gzip_status)
  if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUTPUT}")
  endif()
endif()
