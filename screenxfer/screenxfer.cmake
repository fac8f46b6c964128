# The command line, the screen file and transfer, the entry list and main.
