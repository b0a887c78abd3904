# The font files the program embeds under ":/Fonts", by the names the program loads them by. The
# typefaces those names stand for are not free; each is a copy of a free face installed by Debian's
# fonts-liberation2 (the Arial faces) or fonts-dejavu-core (the rest), made at build time. The font
# files themselves are never kept in the tree.
#
# Each entry: name|package|file of the package's folder.
set(OSTRAND_FONT_FOLDER_fonts-liberation2 /usr/share/fonts/truetype/liberation2)
set(OSTRAND_FONT_FOLDER_fonts-dejavu-core /usr/share/fonts/truetype/dejavu)
set(OSTRAND_EMBEDDED_FONTS
    "arial.ttf|fonts-liberation2|LiberationSans-Regular.ttf"
    "arialbd.ttf|fonts-liberation2|LiberationSans-Bold.ttf"
    "arialn.ttf|fonts-liberation2|LiberationSans-Regular.ttf"
    "arialnb.ttf|fonts-liberation2|LiberationSans-Bold.ttf"
    "arlrdbd.ttf|fonts-liberation2|LiberationSans-Bold.ttf"
    "ariblk.ttf|fonts-liberation2|LiberationSans-Bold.ttf"
    "swiss.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "swissb.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "swissi.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "swissbi.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "swissc.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "swisscb.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "swisscbi.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "swissci.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "swissck.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "swisscl.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "EE03014T.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "ERASMD.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "hndwr.ttf|fonts-dejavu-core|DejaVuSerif.ttf"
    "GOODTIME.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "DymoFontInvers.ttf|fonts-dejavu-core|DejaVuSansMono-Bold.ttf"
    "ME25096D.ttf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "raavi.ttf|fonts-dejavu-core|DejaVuSans.ttf"
    "digital-7.ttf|fonts-dejavu-core|DejaVuSansMono.ttf"
    "digital7mono.ttf|fonts-dejavu-core|DejaVuSansMono.ttf"
    "UbuntuMono-Regular.ttf|fonts-dejavu-core|DejaVuSansMono.ttf"
    "Bradley_Hand_ITC_TT_Bold.ttf|fonts-dejavu-core|DejaVuSerif-Bold.ttf"
    "Exo2-SemiBold.otf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
    "Exo2-Bold.otf|fonts-dejavu-core|DejaVuSans-Bold.ttf"
)

# ostrand_embedded_fonts(<target>): copies the faces into the build tree and links their resource
# ("fonts", for Q_INIT_RESOURCE) into the target. Configuring stops when a face is not installed.
function(ostrand_embedded_fonts target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedFonts)
    set(qrc ${folder}/fonts.qrc)
    set(copies)
    set(entries)
    foreach(entry IN LISTS OSTRAND_EMBEDDED_FONTS)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 name)
        list(GET fields 1 package)
        list(GET fields 2 file)
        set(source ${OSTRAND_FONT_FOLDER_${package}}/${file})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "The embedded font ${name} is a copy of ${source}, which is missing: "
                "install the Debian package ${package} (scripts/common.sh installs it).")
        endif()
        add_custom_command(OUTPUT ${folder}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
            DEPENDS ${source}
            COMMENT "Copying ${file} of ${package} as the embedded font ${name}"
            VERBATIM)
        list(APPEND copies ${folder}/${name})
        string(APPEND entries "        <file>${name}</file>\n")
    endforeach()
    # Written only when it changes, so that an unchanged list builds nothing again.
    file(MAKE_DIRECTORY ${folder})
    file(CONFIGURE OUTPUT ${qrc}
        CONTENT "<RCC>\n    <qresource prefix=\"/Fonts\">\n${entries}    </qresource>\n</RCC>\n")
    # About 15 MB of faces: written straight into an object file rather than into C++ source, and
    # uncompressed, so that the font database uses each face where it lies instead of a copy.
    qt5_add_big_resources(resources ${qrc} OPTIONS -no-compress)
    target_sources(${target} PRIVATE ${resources})
endfunction()
