#!/usr/bin/env bash
# Validates the AppStream metainfo with appstreamcli, pedantic: it must report no error, no
# warning and no information, only pedantic hints.
# Usage: check_metainfo.sh METAINFO_FILE
#
# The file names its developer twice, for the readers of both Debian releases: AppStream 1.0
# (Debian 13) reads <developer id="..."><name>, which appstream 0.16 (Debian 12) does not know
# yet, while 0.16 reads only <developer_name>, which 1.0 calls deprecated. Each release's
# validator may report the other release's form, with exactly that tag, and nothing else.
set -euo pipefail

metainfo=${1:?usage: check_metainfo.sh METAINFO_FILE}
[[ -f $metainfo ]] || {
    echo "FAIL: no metainfo $metainfo" >&2
    exit 1
}

status=0
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || status=$?
echo "$report"
other_form='^I: [^ ]+:[0-9]+: (unknown-tag developer|developer-name-tag-deprecated)$'
issues=$(grep -E '^[EWI]: ' <<<"$report" | grep -vE "$other_form" || true)
if ((status != 0)) || [[ -n $issues ]]; then
    echo "FAIL: appstreamcli $(appstreamcli --version | sed 's/.*: //') reports more than pedantic hints:" >&2
    echo "${issues:-(status $status)}" >&2
    exit 1
fi
echo "the metainfo validates (appstream $(appstreamcli --version | sed 's/.*: //'))"
