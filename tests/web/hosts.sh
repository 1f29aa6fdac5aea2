# Sourced by run.sh: the browser build on the two other hosts it must play from, each on a
# free loopback port, stopped by its process id. Each serves, as a publisher's host would, a
# copy of the demo publisher's content (its addresses made the host's own) with the folder to
# upload at /web/.
#   start_nginx WWW DIR        nginx with the shipped web/nginx/velmora.conf; sets $nginx (its
#                              master process) and $nginx_url
#   start_plain_host WWW DIR   python3's http.server, which sends no special headers: the page's
#                              service worker must isolate it; sets $plain and $plain_url
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# publisher_site WWW DIR URL: the demo publisher's content in DIR/site, naming URL, the game at web/.
publisher_site() {
  local www=$1 dir=$2 url=$3
  rm -rf "$dir/site"
  mkdir -p "$dir"
  cp -r "$here/../../publisher-demo/site" "$dir/site"
  grep -rl 'http://127.0.0.1:8765' "$dir/site" | xargs -r sed -i "s#http://127.0.0.1:8765#$url#g"
  ln -sfn "$(cd "$www" && pwd)" "$dir/site/web"
}

# wait_for URL: whether it answers within five seconds.
wait_for() {
  for _ in $(seq 50); do
    python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=1)' "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

start_nginx() {
  local www=$1 dir=$2 port module=""
  port=$(free_port)
  publisher_site "$www" "$dir" "http://127.0.0.1:$port"
  # nginx's workers read the folder as an unprivileged user.
  chmod a+rx "$(dirname "$dir")" "$dir"
  [ -f /usr/lib/nginx/modules/ngx_http_brotli_static_module.so ] &&
    module="load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;"
  local brotli=""
  [ -z "$module" ] && brotli="sed /brotli_static/d"
  cp "$here/../../web/nginx/velmora.conf" "$dir/velmora.conf"
  [ -n "$brotli" ] && $brotli -i "$dir/velmora.conf"
  cat >"$dir/nginx.conf" <<CONF
$module
daemon off;
worker_processes 1;
pid $dir/nginx.pid;
error_log $dir/error.log;
events { worker_connections 256; }
http {
  access_log $dir/access.log;
  client_body_temp_path $dir/body;
  proxy_temp_path $dir/proxy;
  fastcgi_temp_path $dir/fastcgi;
  uwsgi_temp_path $dir/uwsgi;
  scgi_temp_path $dir/scgi;
  sendfile on;
  server {
    listen 127.0.0.1:$port;
    root $dir/site;
    location = /web { return 301 /web/; }
    location /web/ {
      include $dir/velmora.conf;
    }
  }
}
CONF
  nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" 2>>"$dir/error.log" &
  nginx=$!
  nginx_url="http://127.0.0.1:$port"
  wait_for "$nginx_url/web/" || {
    echo "nginx did not start"
    tail -5 "$dir/error.log"
    kill "$nginx" 2>/dev/null
    nginx=""
    return 1
  }
}

start_plain_host() {
  local www=$1 dir=$2 port
  port=$(free_port)
  publisher_site "$www" "$dir" "http://127.0.0.1:$port"
  python3 -m http.server --bind 127.0.0.1 --directory "$dir/site" "$port" >"$dir/http.log" 2>&1 &
  plain=$!
  plain_url="http://127.0.0.1:$port"
  wait_for "$plain_url/web/" || {
    echo "python3's http.server did not start"
    kill "$plain" 2>/dev/null
    plain=""
    return 1
  }
}
