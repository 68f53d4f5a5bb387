# The program's layers, lowest first. A layer's code may include its own
# headers and those of the layers below it, nothing else: each layer target
# sees the source tree only through a folder of links to the permitted
# layer folders, so an include that points up a layer does not compile.
set(QUILLET_LAYER_ORDER data print layouts job sets app cli serve)

# quillet_layer_include_root(<layer> <out-var>): the folder of links for a layer.
function(quillet_layer_include_root layer out)
  set(root ${PROJECT_BINARY_DIR}/layer-includes/${layer})
  list(FIND QUILLET_LAYER_ORDER ${layer} index)
  if(index LESS 0)
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  file(MAKE_DIRECTORY ${root})
  foreach(other IN LISTS QUILLET_LAYER_ORDER)
    list(FIND QUILLET_LAYER_ORDER ${other} other_index)
    # app, cli and serve stand side by side at the top: none sees another.
    set(top app cli serve)
    if(other_index LESS_EQUAL index AND (other STREQUAL layer OR NOT other IN_LIST top))
      if(NOT EXISTS ${root}/${other})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${other} ${root}/${other} SYMBOLIC)
      endif()
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# quillet_layer_includes(<target> <layer>): the target sees its layer and those below.
function(quillet_layer_includes target layer)
  quillet_layer_include_root(${layer} root)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
