#!/bin/sh
# The dialog module takes the toolkit from the program that loads it: it defines none of the toolkit's
# compiled functions, and it needs the program's.
module=$1
if nm -DC --defined-only "$module" |
    grep -E ' T veloria::(Application|Form|ImageControl|Timer|Control|CheckBox|WidgetControl|Picture|Random|Compositor)::'; then
    echo "$module holds a copy of the toolkit"
    exit 1
fi
if ! nm -DC --undefined-only "$module" | grep -q 'veloria::Application::postKeyDown'; then
    echo "$module does not take the toolkit from the program"
    exit 1
fi
