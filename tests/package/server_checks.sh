# Sourced by package.sh: the server package unpacked beside the game, its service checked, and
# the server started from there the way its unit starts it, answering on 127.0.0.1.
srvroot=$work/srvroot
mkdir -p "$srvroot" "$work/srvctrl"
dpkg -x "$server_deb" "$srvroot"
dpkg-deb -e "$server_deb" "$work/srvctrl"
srv=$srvroot/usr/sbin/boxwright-server
unit=$srvroot/usr/lib/systemd/system/boxwright-server.service
settings=$srvroot/etc/default/boxwright-server

[ -x "$srv" ] || bad "no $srv"
[ "$("$srv" --version)" = "boxwright-server $version" ] || bad "server --version says '$("$srv" --version)'"
man_covers "$srv" "$srvroot/usr/share/man/man8/boxwright-server.8.gz"
server_depends=$(dpkg-deb -f "$server_deb" Depends)
for lib in libsqlite3-0 libsodium23 libpqxx adduser; do
  grep -q "$lib" <<<"$server_depends" || bad "server Depends lacks $lib: $server_depends"
done

# The settings file is a conffile; the maintainer scripts are scripts; the user the unit runs as
# is the one postinst makes; its data folder is the state folder systemd makes for it.
grep -qx /etc/default/boxwright-server "$work/srvctrl/conffiles" || bad "the settings are no conffile"
for script in postinst prerm postrm; do
  [ -x "$work/srvctrl/$script" ] && sh -n "$work/srvctrl/$script" || bad "$script is no working script"
done
grep -qx "User=boxwright-server" "$unit" || bad "the unit runs as another user"
sed -e :a -e '/\\$/N; s/\\\n//; ta' "$work/srvctrl/postinst" | grep -q "adduser --system .* boxwright-server$" ||
  bad "postinst makes no boxwright-server user"
grep -qx "StateDirectory=boxwright-server" "$unit" || bad "the unit has no state folder"
for hardening in NoNewPrivileges=yes ProtectSystem=strict ProtectHome=yes PrivateTmp=yes CapabilityBoundingSet=; do
  grep -qx "$hardening" "$unit" || bad "the unit lacks $hardening"
done
grep -q "^#BOXWRIGHT_SERVER_DATABASE=postgresql://" "$settings" || bad "no commented PostgreSQL setting"
if command -v systemd-analyze >/dev/null; then
  # verify wants the program where the unit names it: a copy pointing at the unpacked one.
  sed "s|/usr/sbin/boxwright-server|$srv|" "$unit" >"$work/boxwright-server.service"
  if systemd-analyze verify --man=no "$work/boxwright-server.service" >"$work/verify.log" 2>&1 &&
      ! [ -s "$work/verify.log" ]; then ok "systemd-analyze verify"
  else bad "systemd-analyze verify:"; cat "$work/verify.log"; fi
  exposure=$(systemd-analyze security --offline=true "$work/boxwright-server.service" 2>&1 |
    sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) \([A-Z]*\).*/\1 \2/p')
  case $exposure in
    *" OK") ok "systemd-analyze security: exposure $exposure" ;;
    *) bad "systemd-analyze security: exposure '$exposure', wanted OK" ;;
  esac
fi

# Start the server with the unit's own command line, its variables filled from the installed
# settings as systemd fills them: ${VAR} is one word, $VAR splits. Only the paths move into the
# throwaway root and the port becomes 0 (any free one), so parallel runs do not collide.
exec_line=$(sed -n 's/^ExecStart=//p' "$unit")
env_defaults=$(sed -n 's/^Environment=//p' "$unit")
args=()
(
  set -a
  for kv in $env_defaults; do export "${kv?}"; done
  # shellcheck disable=SC1090
  . "$settings"
  BOXWRIGHT_SERVER_PORT=0
  set +a
  for w in $exec_line; do
    case $w in
      '${'*'}') v=${w:2:${#w}-3}; printf '%s\0' "${!v}" ;;
      '$'*) v=${w:1}; for x in ${!v}; do printf '%s\0' "$x"; done ;;
      *) printf '%s\0' "$w" ;;
    esac
  done
) >"$work/args"
mapfile -d '' args <"$work/args"
args=("${args[@]//\/usr\/sbin\/boxwright-server/$srv}")
args=("${args[@]//\/var\/lib\/boxwright-server/$work/srvdata}")
echo "     server started as: ${args[*]}"
"${args[@]}" >"$work/srv.out" 2>"$work/srv.err" &
server_pid=$!
for _ in $(seq 200); do grep -q listening "$work/srv.out" && break; sleep 0.05; done
port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/srv.out")
if [ -n "$port" ] && curl -s --max-time 10 "http://127.0.0.1:$port/stats.xml" | grep -q "<APIReturn"; then
  ok "installed server answers /stats.xml on 127.0.0.1"
else bad "installed server: $(cat "$work/srv.out" "$work/srv.err")"; fi
[ -s "$work/srvdata/community.sqlite3" ] && ok "SQLite by default" || bad "the server made no SQLite database"
kill -TERM "$server_pid"
wait "$server_pid"
rc=$?
server_pid=
[ "$rc" = 0 ] && ok "SIGTERM stops the server cleanly" || bad "the server exited with $rc on SIGTERM"
