# Completion of kobtool's verbs, options and file names for bash.

# Completes the value of option $1 when it takes one; false for an option
# without a value (or not an option), so that the verb goes on.
_kobtool_value() {
  case $1 in
  --out) _filedir '@(png|raw|gif)' ;;
  --format)
    case $verb in
    export) COMPREPLY=($(compgen -W 'obj ply stl gltf glb' -- "$cur")) ;;
    *) COMPREPLY=($(compgen -W 'png raw gif' -- "$cur")) ;;
    esac
    ;;
  --mode) COMPREPLY=($(compgen -W 'dot wire polygon' -- "$cur")) ;;
  --dots) COMPREPLY=($(compgen -W 'on off' -- "$cur")) ;;
  --axis) COMPREPLY=($(compgen -W 'x y z' -- "$cur")) ;;
  --up) COMPREPLY=($(compgen -W 'x y z -x -y -z' -- "$cur")) ;;
  --dir | --data) _filedir -d ;;
  --tones) _filedir ;;
  --angles | --distance | --scale | --thumbnail | --turntable | --fps | --fit | --max-triangles | --max-memory | --max-seconds) ;;
  *) return 1 ;;
  esac
}

_kobtool() {
  local cur prev words cword verb
  _init_completion -s || return

  verb=${words[1]}
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W 'render info replay import export recover --help --version' -- "$cur"))
    return
  fi
  _kobtool_value "$prev" && return

  local options files
  case $verb in
  render)
    options='--out --format --angles --distance --mode --dots --scale --thumbnail
      --turntable --axis --fps --help'
    files='@(kob|KOB)'
    ;;
  info)
    options='--help'
    files='@(kob|KOB)'
    ;;
  replay)
    options='--dir --data --tones --journal --until --screenshot-at --shots --help'
    files=''
    ;;
  recover)
    options='--help'
    ((cword == 2)) && files='kobj' || files='@(kob|KOB)'
    ;;
  import)
    options='--fit --scale --up --max-triangles --data --max-memory --max-seconds --help'
    ((cword == 2)) && files='' || files='@(kob|KOB)'
    ;;
  export)
    options='--format --scale --up --data --help'
    ((cword == 2)) && files='@(kob|KOB)' || files='@(obj|ply|stl|gltf|glb)'
    ;;
  *) return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ -n $files ]]; then
    _filedir "$files"
  else
    _filedir
  fi
} &&
  complete -F _kobtool kobtool
