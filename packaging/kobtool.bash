# Completion of kobtool's verbs, options and file names for bash.

_kobtool() {
  local cur prev verb
  _init_completion -s || return

  verb=${words[1]}
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W 'render info replay import export --help --version' -- "$cur"))
    return
  fi

  case $verb in
  render)
    case $prev in
    --out)
      _filedir '@(png|raw|gif)'
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'png raw gif' -- "$cur"))
      return
      ;;
    --mode)
      COMPREPLY=($(compgen -W 'dot wire polygon' -- "$cur"))
      return
      ;;
    --dots)
      COMPREPLY=($(compgen -W 'on off' -- "$cur"))
      return
      ;;
    --axis)
      COMPREPLY=($(compgen -W 'x y z' -- "$cur"))
      return
      ;;
    --angles | --distance | --scale | --thumbnail | --turntable | --fps)
      return
      ;;
    esac
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--out --format --angles --distance --mode --dots
        --scale --thumbnail --turntable --axis --fps --help' -- "$cur"))
    else
      _filedir '@(kob|KOB)'
    fi
    ;;
  info)
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--help' -- "$cur"))
    else
      _filedir '@(kob|KOB)'
    fi
    ;;
  import)
    case $prev in
    --up)
      COMPREPLY=($(compgen -W 'x y z -x -y -z' -- "$cur"))
      return
      ;;
    --data)
      _filedir -d
      return
      ;;
    --fit | --scale | --max-triangles)
      return
      ;;
    esac
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--fit --scale --up --max-triangles --data --help' -- "$cur"))
    elif ((cword == 2)); then
      _filedir
    else
      _filedir '@(kob|KOB)'
    fi
    ;;
  export)
    case $prev in
    --format)
      COMPREPLY=($(compgen -W 'obj ply stl gltf glb' -- "$cur"))
      return
      ;;
    --up)
      COMPREPLY=($(compgen -W 'x y z -x -y -z' -- "$cur"))
      return
      ;;
    --data)
      _filedir -d
      return
      ;;
    --scale)
      return
      ;;
    esac
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--format --scale --up --data --help' -- "$cur"))
    elif ((cword == 2)); then
      _filedir '@(kob|KOB)'
    else
      _filedir '@(obj|ply|stl|gltf|glb)'
    fi
    ;;
  replay)
    case $prev in
    --dir | --data)
      _filedir -d
      return
      ;;
    --tones)
      _filedir
      return
      ;;
    esac
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--dir --data --tones --help' -- "$cur"))
    else
      _filedir tape
    fi
    ;;
  esac
} &&
  complete -F _kobtool kobtool
