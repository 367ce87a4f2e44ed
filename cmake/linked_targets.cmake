# turfwrath_linked_targets(TARGET OUT): every target of this build that TARGET links, itself or
# through the targets it links, as far down as they go; imported targets (Qt6::Gui, ...) count
# too, libraries named by file or flag do not. A library that must stand alone is held to its
# list at configure time (tests/reader/CMakeLists.txt).
function(turfwrath_linked_targets target out)
    set(found)
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        set(links)
        foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(more ${current} ${property})
            if(more)
                list(APPEND links ${more})
            endif()
        endforeach()
        foreach(link IN LISTS links)
            # $<LINK_ONLY:x> and $<TARGET_NAME_IF_EXISTS:x> name a target; other generator
            # expressions name none this build makes.
            string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):([^>]+)>$" "\\2" link
                   "${link}")
            if(TARGET ${link} AND NOT link IN_LIST found)
                list(APPEND found ${link})
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
