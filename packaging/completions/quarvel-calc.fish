# fish completion for quarvel-calc.
#
# Each command, then each option with the commands that take it and its value list
# where it has one. A new command or option is one more line here.

set -l commands cdv baud best table decode rates clocks link
complete -c quarvel-calc -f
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -l help -d 'Show the usage'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -l version -d 'Show the version'

complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a cdv -d 'The divisor CDV and the BCR value for a baud rate'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a baud -d 'The baud rate that a CDV gives'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a best -d 'The closest divisor for each fixed prescaler'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a table -d 'Every fixed rate against x1, x8, x16 and x32'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a decode -d 'The fields of a BCR or an MMCRH value'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a rates -d 'Every rate a clock can make, with its best divisor'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a clocks -d 'Clocks ranked by their worst error over a set of rates'
complete -c quarvel-calc -n "not __fish_seen_subcommand_from $commands" -a link -d 'Whether a serial link works, and its margin'

complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best table rates link" -l clock -x -d 'Clock frequency in Hz'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l baud-index -x -a '2400 4800 9600 19200 38400 57600 115200 230400 460800 921600 OTHER' -d 'Fixed-baud-rate list: position 0 to 10 or an item'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l baud -x -d 'The typed baud rate, read with OTHER'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best rates clocks link" -l prescaler -x -a 'x1 x8 x16 x32 mmcrh' -d 'Prescaler'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv baud best decode rates clocks link" -l mmcrh -x -d 'MMCRH value (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best table rates clocks link" -l source -x -a "BCLK_in TCLK SCLK0 'other clock'" -d 'Clock-source list: position 0 to 3 or an item'
complete -c quarvel-calc -n "__fish_seen_subcommand_from baud link" -l cdv -x -d 'CDV (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from decode" -l bcr -x -d 'BCR value to decode (hex)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv" -l check -x -d 'Exit 3 when the rate error exceeds PCT percent'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best link" -l rate -x -d 'The wanted baud rate (115200, 115.2k)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from best rates clocks" -l tolerance -x -d 'Mark what is within PCT percent; exit 3 when nothing is'
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l format -x -a 'c' -d 'Print lines to paste into C code'
complete -c quarvel-calc -n "__fish_seen_subcommand_from table rates clocks" -l format -x -a 'csv' -d 'Print comma-separated values'
complete -c quarvel-calc -n "__fish_seen_subcommand_from table rates clocks" -l rates -x -d 'Rates separated by commas (9600,115.2k,1M)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from rates" -l from -x -d 'The standard rates from this one'
complete -c quarvel-calc -n "__fish_seen_subcommand_from rates" -l to -x -d 'The standard rates up to this one'
complete -c quarvel-calc -n "__fish_seen_subcommand_from clocks" -l clocks -x -d 'The clocks to rank, separated by commas'
complete -c quarvel-calc -n "__fish_seen_subcommand_from clocks" -l range -x -d 'Every clock from LOW to HIGH (1M:50M)'
complete -c quarvel-calc -n "__fish_seen_subcommand_from clocks" -l top -x -d 'How many clocks to show'
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l clock-ppm -x -a 'crystal resonator rc' -d "This end's clock tolerance in ppm"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l frame -x -a '8N1 8E1 8O1 8N2 7E1 9N1' -d 'The character frame'
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-error -x -d "The other end's rate error in percent"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-clock -x -d "The other end's clock"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-cdv -x -d "The other end's CDV (hex)"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-prescaler -x -a 'x1 x8 x16 x32 mmcrh' -d "The other end's prescaler"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-mmcrh -x -d "The other end's MMCRH value (hex)"
complete -c quarvel-calc -n "__fish_seen_subcommand_from link" -l other-clock-ppm -x -a 'crystal resonator rc' -d "The other end's clock tolerance in ppm"
complete -c quarvel-calc -n "__fish_seen_subcommand_from cdv best" -l name -x -d 'The prefix of the C names'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l json -d 'Print the results as one JSON object'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l strict -d 'Refuse a text that is not read whole'
complete -c quarvel-calc -n "__fish_seen_subcommand_from $commands" -l help -d 'Show the usage'
