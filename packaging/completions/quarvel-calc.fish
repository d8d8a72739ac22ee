# fish completion for quarvel-calc.
#
# Each command, then each option with the commands that take it and its value list
# where it has one. A new command or option is one more line here.

set -l commands cdv baud best table decode
complete -c quarvel-calc -f
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -l help -d 'Show the usage'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -l version -d 'Show the version'

complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a cdv -d 'The divisor CDV and the BCR value for a baud rate'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a baud -d 'The baud rate that a CDV gives'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a best -d 'The closest divisor for each fixed prescaler'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a table -d 'Every fixed rate against x1, x8, x16 and x32'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a decode -d 'The fields of a BCR or an MMCRH value'

complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best table" -l clock -x -d 'Clock frequency in Hz (decimal)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l baud-index -x -a '2400 4800 9600 19200 38400 57600 115200 230400 460800 921600 OTHER' -d 'Fixed-baud-rate list: position 0 to 10 or an item'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l baud -x -d 'The typed baud rate, read with OTHER'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best" -l prescaler -x -a 'x1 x8 x16 x32 mmcrh' -d 'Prescaler'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best decode" -l mmcrh -x -d 'MMCRH value (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best table" -l source -x -a "BCLK_in TCLK SCLK0 'other clock'" -d 'Clock-source list: position 0 to 3 or an item'
complete -c quarvel-calc -n "__fish_seen_subcommand_from baud" -l cdv -x -d 'CDV (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from decode" -l bcr -x -d 'BCR value to decode (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv" -l check -x -d 'Exit 3 when the rate error exceeds PCT percent'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l rate -x -d 'The wanted baud rate (115200, 115.2k)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from best" -l tolerance -x -d 'Mark the candidates within PCT percent; exit 3 when none is'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l format -x -a 'c' -d 'Print lines to paste into C code'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l name -x -d 'The prefix of the C names'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l json -d 'Print the results as one JSON object'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l strict -d 'Refuse a text that is not read whole'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l help -d 'Show the usage'
