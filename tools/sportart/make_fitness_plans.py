#!/usr/bin/env python3
"""Writes the fitness-plan files of both languages into resources/data and lists them in
resources/resources.qrc.

Each file is a JSON object with one member per plan, named by that language's plan title
exactly as the localisation table has it; each plan is a list of weeks, each week an object
with one member (the heading) holding the seven days' texts. A rest day is exactly the
table's "day_of_rest". Run from the project root; the files are committed.
"""
import json
import os
import re

QRC = os.path.join("resources", "resources.qrc")
DATA = os.path.join("resources", "data")
CN_NUMBERS = "零一二三四五六七八九十"
REST = {"en": "Rest day", "cn": "休息日"}
TITLES = {
    "en": ["Walking for beginners", "Running for beginners", "Running, advanced", "Your first 5 km",
           "Beyond the marathon"],
    "cn": ["健走初级计划", "跑步初级计划", "跑步进阶计划", "第一个5公里", "超越马拉松"],
}
FILES = {"en": "fitnessPlans_en.txt", "cn": "fitnessPlans_cn.txt"}


def heading(language, week):
    if language == "en":
        return f"Week {week}"
    number = CN_NUMBERS[week] if week <= 10 else "十" + CN_NUMBERS[week - 10]
    return f"第{number}周"


def walk(language, minutes):
    return (f"Brisk walk for {minutes} minutes, warming up with 5 minutes of easy walking"
            if language == "en" else f"快走{minutes}分钟，开始前先慢走5分钟热身")


def intervals(language, rounds, run, rest):
    if language == "en":
        unit = "minute" if str(run) == "1" else "minutes"
        return f"{rounds} rounds of {run} {unit} jogging and {rest} minutes walking"
    return f"慢跑{run}分钟、步行{rest}分钟，重复{rounds}组"


def easy(language, km):
    return f"Easy run of {km} km at a pace you can talk at" if language == "en" else f"轻松跑{km}公里，配速以能说话为宜"


def tempo(language, km):
    return (f"Tempo run: {km} km at a comfortably hard pace, with 1 km easy before and after"
            if language == "en" else f"节奏跑：以稍吃力的配速跑{km}公里，前后各慢跑1公里")


def repeats(language, count, metres):
    return (f"Intervals: {count} × {metres} m fast, 2 minutes walking between them"
            if language == "en" else f"间歇跑：{count}组{metres}米快跑，每组之间步行2分钟")


def long_run(language, km):
    return (f"Long run of {km} km, slow and steady; drink every 20 minutes"
            if language == "en" else f"长距离慢跑{km}公里，匀速进行，每20分钟补水一次")


def cross(language, minutes):
    return (f"Cross-training: {minutes} minutes of cycling or swimming"
            if language == "en" else f"交叉训练：骑车或游泳{minutes}分钟")


def strength(language):
    return ("Strength: 3 sets of 15 squats, 10 lunges per leg and a 45-second plank"
            if language == "en" else "力量训练：深蹲15次、每侧弓步10次、平板支撑45秒，共3组")


def race(language, what):
    texts = {
        "5k": ("Race day: run your first 5 km!", "比赛日：完成你的第一个5公里！"),
        "ultra": ("Race day: 50 km ultra, walk the climbs and eat every 45 minutes",
                  "比赛日：50公里超级马拉松，上坡步行，每45分钟补给一次"),
    }
    return texts[what][0 if language == "en" else 1]


def walking(language):
    rest = REST[language]
    weeks = []
    for week, minutes in enumerate((15, 20, 25, 30, 35, 40), start=1):
        weeks.append([walk(language, minutes), rest, walk(language, minutes), rest,
                      walk(language, minutes + 5), rest, rest])
    return weeks


def running_beginners(language):
    rest = REST[language]
    steps = [(8, 1, 2), (6, 2, 2), (5, 3, 2), (4, 5, 2), (3, 8, 2), (2, 12, 2), (2, 15, 1), (1, 30, 0)]
    weeks = []
    for rounds, run, pause in steps:
        session = (intervals(language, rounds, run, pause) if pause
                   else ("Jog 30 minutes without stopping" if language == "en" else "不间断慢跑30分钟"))
        weeks.append([session, rest, session, rest, session, cross(language, 30), rest])
    return weeks


def running_advanced(language):
    rest = REST[language]
    weeks = []
    for week in range(1, 9):
        weeks.append([easy(language, 5 + week // 2), repeats(language, 4 + week // 2, 400), rest,
                      tempo(language, 3 + week // 3), strength(language), long_run(language, 10 + week), rest])
    return weeks


def first_five(language):
    rest = REST[language]
    steps = [(8, 1, 1.5), (6, 1.5, 2), (4, 3, 1.5), (3, 5, 2), (3, 8, 1), (2, 10, 1), (2, 12, 1), (1, 25, 0)]
    weeks = []
    for rounds, run, pause in steps:
        run_text = f"{run:g}"
        session = (intervals(language, rounds, run_text, f"{pause:g}") if pause
                   else ("Jog 25 minutes without stopping" if language == "en" else "不间断慢跑25分钟"))
        weeks.append([session, rest, session, rest, session, rest, rest])
    last = ("Jog 30 minutes without stopping" if language == "en" else "不间断慢跑30分钟")
    weeks.append([last, rest, easy(language, 3), rest, rest, race(language, "5k"), rest])
    return weeks


def marathon(language):
    rest = REST[language]
    weeks = []
    longs = (24, 26, 28, 30, 32, 35, 38, 40, 30, 20)
    for week, km in enumerate(longs, start=1):
        weeks.append([easy(language, 10), repeats(language, 6, 800), easy(language, 8), tempo(language, 8),
                      rest, long_run(language, km), easy(language, 6)])
    weeks.append([easy(language, 8), rest, easy(language, 5), rest, easy(language, 3), rest, race(language, "ultra")])
    return weeks


def main():
    with open(QRC, encoding="utf-8") as f:
        qrc = f.read()
    for language, name in FILES.items():
        plans = [walking, running_beginners, running_advanced, first_five, marathon]
        content = {}
        for title, plan in zip(TITLES[language], plans):
            content[title] = [{heading(language, number): days}
                              for number, days in enumerate(plan(language), start=1)]
        with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
            json.dump(content, f, ensure_ascii=False, indent=1)
            f.write("\n")
        entry = f"<file>data/{name}</file>"
        if entry not in qrc:
            qrc = re.sub(r"(\n  </qresource>)", f"\n    {entry}\\1", qrc, count=1)
    with open(QRC, "w", encoding="utf-8") as f:
        f.write(qrc)


if __name__ == "__main__":
    main()
