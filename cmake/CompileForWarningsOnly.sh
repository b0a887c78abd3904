#!/bin/sh
# Compiler launcher for objects that are never linked: the compile runs for its warnings alone and
# writes no object (its dependency file still is). The rest of the line is the compiler's command.
exec "$@" -fsyntax-only
