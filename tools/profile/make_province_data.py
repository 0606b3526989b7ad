#!/usr/bin/env python3
"""Converts the region list of the MIT-licensed npm package china-area-data (data.json)
into resources/data/province_data.xml, the list the address editor reads:

    <address><province name=".."><city name=".."><country name=".."/>..</city>..</province>..</address>

Run once from the repository root with the path of the package's data.json:
    npm pack china-area-data && tar xzf china-area-data-*.tgz
    python3 tools/profile/make_province_data.py package/data.json

The reader needs every city name once in the whole document (except the name the four
municipalities share) and at least one county in every city, so:
- a city name repeated under several provinces (the province-administered county groups)
  takes its province's name in front;
- the placeholder county "市辖区" of a prefecture city is left out when the city has others;
- the two special administrative regions, whose districts come without a third level,
  become one city each holding the districts, in Simplified Chinese.
"""

import collections
import json
import sys
from xml.sax.saxutils import quoteattr

MUNICIPALITIES = ("北京市", "天津市", "上海市", "重庆市")
PLACEHOLDER_COUNTY = "市辖区"
SPECIAL_REGIONS = {"香港特别行政区": "香港", "澳门特别行政区": "澳门"}
# The traditional characters of the two special regions' district names.
SIMPLIFIED = str.maketrans({
    "區": "区", "灣": "湾", "東": "东", "龍": "龙", "黃": "黄", "觀": "观", "門": "门", "貢": "贡",
    "離": "离", "島": "岛", "瑪": "玛", "風": "风", "順": "顺", "聖": "圣", "濟": "济",
})
OUTPUT = "resources/data/province_data.xml"


def regions(data):
    """(province, [(city, [county, ...]), ...]) in the package's order."""
    result = []
    for province_code, province in data["86"].items():
        cities = []
        if province in SPECIAL_REGIONS:
            districts = [name.translate(SIMPLIFIED) for name in data.get(province_code, {}).values()]
            cities.append((SPECIAL_REGIONS[province], districts))
        else:
            for city_code, city in data.get(province_code, {}).items():
                counties = list(data.get(city_code, {}).values())
                named = [c for c in counties if c != PLACEHOLDER_COUNTY]
                cities.append((city, named or counties or [city]))
        result.append((province, cities))
    return result


def unique_city_names(result):
    counts = collections.Counter(city for province, cities in result if province not in MUNICIPALITIES
                                 for city, _ in cities)
    fixed = []
    for province, cities in result:
        renamed = []
        for city, counties in cities:
            if province not in MUNICIPALITIES and counts[city] > 1:
                city = province + city[1:] if city.startswith("省") else province + city
            renamed.append((city, counties))
        fixed.append((province, renamed))
    return fixed


def check(result):
    seen = collections.Counter()
    for province, cities in result:
        assert cities, province
        for city, counties in cities:
            assert counties, city
            if province not in MUNICIPALITIES:
                seen[city] += 1
    repeated = [city for city, count in seen.items() if count > 1]
    assert not repeated, repeated
    municipal = {city for province, cities in result if province in MUNICIPALITIES for city, _ in cities}
    assert not municipal & set(seen), municipal & set(seen)


def write(result):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<address>"]
    for province, cities in result:
        lines.append(f"  <province name={quoteattr(province)}>")
        for city, counties in cities:
            lines.append(f"    <city name={quoteattr(city)}>")
            lines.extend(f"      <country name={quoteattr(county)}/>" for county in counties)
            lines.append("    </city>")
        lines.append("  </province>")
    lines.append("</address>")
    with open(OUTPUT, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        data = json.load(source)
    result = unique_city_names(regions(data))
    check(result)
    write(result)
    print(f"{len(result)} provinces, {sum(len(c) for _, c in result)} cities, "
          f"{sum(len(n) for _, c in result for _, n in c)} counties")


if __name__ == "__main__":
    main()
