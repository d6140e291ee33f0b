# Completion of kob's options and object files for bash.

_kob() {
  local cur prev words cword
  _init_completion || return

  case $prev in
  --journal | --record)
    _filedir
    return
    ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--journal --record --no-journal --help --version' -- "$cur"))
  else
    _filedir '@(kob|KOB)'
  fi
} &&
  complete -F _kob kob
