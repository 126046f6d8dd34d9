// The reference peer: Mono's standard binary formatter writes and reads project graphs, and
// prints their content in the same canonical text as the C++ side (DescribeProject).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

class RefEq : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

class Describer {
    StringBuilder sb = new StringBuilder();
    Dictionary<object, int> ids = new Dictionary<object, int>(new RefEq());

    void Line(string path, string value) { sb.Append(path).Append('=').Append(value).Append('\n'); }
    bool Enter(string path, object o, string cls) {
        if (o == null) { Line(path, "null"); return false; }
        int k;
        if (ids.TryGetValue(o, out k)) { Line(path, "@" + k); return false; }
        k = ids.Count + 1;
        ids[o] = k;
        Line(path, "#" + k + " " + cls);
        return true;
    }
    static string Bits(float f) { return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
    void Num(string p, int v) { Line(p, v.ToString()); }
    void Flt(string p, float v) { Line(p, Bits(v)); }
    void Flag(string p, bool v) { Line(p, v ? "true" : "false"); }
    static string Quote(string s) {
        if (s == null) return "null";
        var r = new StringBuilder("\"");
        foreach (char c in s) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') r.Append(c);
            else r.Append("\\u").Append(((int)c).ToString("x4"));
        }
        return r.Append('"').ToString();
    }
    void Str(string p, string s) { Line(p, Quote(s)); }
    void V2(string p, SerializableVector2 v) { if (Enter(p, v, "SerializableVector2")) Line(p + ".xy", Bits(v.x) + "," + Bits(v.y)); }
    void V3(string p, SerializableVector3 v) { if (Enter(p, v, "SerializableVector3")) Line(p + ".xyz", Bits(v.x) + "," + Bits(v.y) + "," + Bits(v.z)); }
    void Ints(string p, List<int> v) {
        var s = new StringBuilder("[");
        if (v != null) for (int i = 0; i < v.Count; i++) { if (i > 0) s.Append(','); s.Append(v[i]); }
        Line(p, s.Append(']').ToString());
    }
    void Floats(string p, float[] v) {
        var s = new StringBuilder("[");
        if (v != null) for (int i = 0; i < v.Length; i++) { if (i > 0) s.Append(','); s.Append(Bits(v[i])); }
        Line(p, s.Append(']').ToString());
    }
    void Each<T>(string p, IList<T> v, Action<string, T> f) {
        int n = v == null ? 0 : v.Count;
        Num(p + ".count", n);
        for (int i = 0; i < n; i++) f(p + "[" + i + "]", v[i]);
    }

    void Setting(string p, PartSetting s) {
        if (!Enter(p, s, "PartSetting")) return;
        Str(p + ".SettingName", s.SettingName);
        Num(p + ".PartSettingType", (int)s.PartSettingType);
        Flt(p + ".Value", s.Value);
        V2(p + ".Value2D", s.Value2D);
        Num(p + ".IntValue", s.IntValue);
        Num(p + ".IndexValue", s.IndexValue);
        Str(p + ".StringValue", s.StringValue);
        Flt(p + ".Min", s.Min);
        Flt(p + ".Max", s.Max);
        Ints(p + ".indexListPrimary", s.indexListPrimary);
        Ints(p + ".indexListSecondary", s.indexListSecondary);
        Each(p + ".points", s.points, (q, v) => V3(q, v));
        if (Enter(p + ".stringOptions", s.stringOptions, "String[]")) Each(p + ".stringOptions", s.stringOptions, (q, t) => Str(q, t));
        Str(p + ".UnlockSku", s.UnlockSku);
        Flag(p + ".CustomControlVisible", s.CustomControlVisible);
        V2(p + ".customControlAnchor", s.customControlAnchor);
        V2(p + ".defaultScreenPosition", s.defaultScreenPosition);
    }
    void Part(string p, PartData d) {
        if (!Enter(p, d, "PartData")) return;
        Str(p + ".PartName", d.PartName);
        Str(p + ".PartDescription", d.PartDescription);
        Str(p + ".PartSku", d.PartSku);
        Num(p + ".PartPrefab", d.PartPrefab);
        Num(p + ".pid", d.pid);
        Num(p + ".partMaterialId", d.partMaterialId);
        Flt(p + ".buoyancy", d.buoyancy);
        Flt(p + ".density", d.density);
        Each(p + ".savedVelocities", d.savedVelocities, (q, v) => V2(q, v));
        Floats(p + ".savedAngularVelocities", d.savedAngularVelocities);
        Num(p + ".Z_layer", d.Z_layer);
        Each(p + ".lastPositions", d.lastPositions, (q, v) => V3(q, v));
        Floats(p + ".lastRotations", d.lastRotations);
        if (Enter(p + ".partColorOverride", d.partColorOverride, "SerializableColor")) {
            var c = d.partColorOverride;
            Line(p + ".partColorOverride.rgba", Bits(c.r) + "," + Bits(c.g) + "," + Bits(c.b) + "," + Bits(c.a));
        }
        Each(p + ".partSettings", d.partSettings, (q, s) => Setting(q, s));
    }
    void Joint(string p, JointData j) {
        if (!Enter(p, j, "JointData")) return;
        Num(p + ".joint_id", j.joint_id);
        Each(p + ".part_pair_list", j.part_pair_list, (q, pp) => {
            if (!Enter(q, pp, "JointPartPair")) return;
            Num(q + ".joint_pair_id", pp.joint_pair_id);
            Num(q + ".part_id_a", pp.part_id_a);
            Num(q + ".part_id_b", pp.part_id_b);
            Num(q + ".body_id_a", pp.body_id_a);
            Num(q + ".body_id_b", pp.body_id_b);
            Ints(q + ".collider_ids_a", pp.collider_ids_a);
            Ints(q + ".collider_ids_b", pp.collider_ids_b);
            Flag(q + ".joint_created", pp.joint_created);
        });
        V3(p + ".centerPosition", j.centerPosition);
        Num(p + ".jointType", (int)j.jointType);
        Str(p + ".JointName", j.JointName);
        Flag(p + "._useMotor", j._useMotor);
        Flt(p + "._motorSpeed", j._motorSpeed);
        Flag(p + "._useLimits", j._useLimits);
        Flt(p + "._limitLow", j._limitLow);
        Flt(p + "._limitHigh", j._limitHigh);
    }
    void Rope(string p, RopeData r) {
        if (!Enter(p, r, "RopeData")) return;
        Num(p + ".rope_id", r.rope_id);
        Num(p + ".part_a_id", r.part_a_id);
        Num(p + ".part_b_id", r.part_b_id);
        Num(p + ".body_a_id", r.body_a_id);
        Num(p + ".body_b_id", r.body_b_id);
        V3(p + ".anchorOffset1", r.anchorOffset1);
        V3(p + ".anchorOffset2", r.anchorOffset2);
        Flt(p + ".maxDistance", r.maxDistance);
        Num(p + ".ropeType", (int)r.ropeType);
        V3(p + ".p_a", r.p_a);
        V3(p + ".p_b", r.p_b);
    }
    void Logic(string p, LogicData l) {
        if (!Enter(p, l, "LogicData")) return;
        Each(p + ".PartReferences", l.PartReferences, (q, r) => {
            if (!Enter(q, r, "LogicPartReference")) return;
            Num(q + ".PartId", r.PartId);
            V2(q + ".AnchoredPosition", r.AnchoredPosition);
        });
        Each(p + ".AndOrReferences", l.AndOrReferences, (q, r) => {
            if (!Enter(q, r, "LogicAndOrReference")) return;
            Num(q + ".LogicId", r.LogicId);
            V2(q + ".AnchoredPosition", r.AnchoredPosition);
            Num(q + ".Type", r.Type);
            Flag(q + ".IsOn", r.IsOn);
        });
        Each(p + ".Connections", l.Connections, (q, c) => {
            if (!Enter(q, c, "LogicConnection")) return;
            Num(q + ".OutputPartID", c.OutputPartID);
            Num(q + ".OutputID", c.OutputID);
            Num(q + ".InputPartID", c.InputPartID);
            Num(q + ".InputID", c.InputID);
            Num(q + ".ConnectionType", (int)c.ConnectionType);
            Flag(q + ".SendOn", c.SendOn);
        });
    }
    public string Run(WorldData w) {
        if (Enter("w", w, "WorldData")) {
            Num("w.environmentDataId", w.environmentDataId);
            Flt("w.zoom", w.zoom);
            V2("w.cameraLocation", w.cameraLocation);
            Num("w.FollowingID", w.FollowingID);
            Each("w.partsData", w.partsData, (q, d) => Part(q, d));
            Each("w.jointsData", w.jointsData, (q, j) => Joint(q, j));
            Each("w.ropesData", w.ropesData, (q, r) => Rope(q, r));
            Logic("w.logicData", w.logicData);
            Num("w.GlobalProjectID", w.GlobalProjectID);
            Num("w.VersionNumber", w.VersionNumber);
        }
        return sb.ToString();
    }
}

static class Peer {
    static void Save(WorldData w, string path) {
        using (var fs = File.Create(path)) new BinaryFormatter().Serialize(fs, w);
    }
    static WorldData Load(string path) {
        using (var fs = File.OpenRead(path)) return (WorldData)new BinaryFormatter().Deserialize(fs);
    }
    static string Describe(WorldData w) { return new Describer().Run(w); }

    static int Main(string[] args) {
        try {
            switch (args.Length > 0 ? args[0] : "") {
                case "write-suite": {
                    Directory.CreateDirectory(args[1]);
                    foreach (var kv in Suite.All()) {
                        Save(kv.Value, Path.Combine(args[1], kv.Key + ".kvb"));
                        File.WriteAllText(Path.Combine(args[1], kv.Key + ".txt"), Describe(kv.Value));
                    }
                    return 0;
                }
                case "describe":
                    Console.Out.Write(Describe(Load(args[1])));
                    return 0;
                case "large":
                    Save(Suite.Large(int.Parse(args[1]), int.Parse(args[2])), args[3]);
                    return 0;
                case "bench": return Bench(args[1], int.Parse(args[2]));
            }
            Console.Error.WriteLine("usage: peer.exe write-suite DIR | describe FILE | large PARTS SETTINGS OUT | bench FILE ROUNDS");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    // Times the formatter on one file: prints bytes and MB/s for decoding and encoding.
    static int Bench(string path, int rounds) {
        byte[] bytes = File.ReadAllBytes(path);
        var f = new BinaryFormatter();
        WorldData w = null;
        for (int i = 0; i < 2; i++) w = (WorldData)f.Deserialize(new MemoryStream(bytes));
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++) w = (WorldData)f.Deserialize(new MemoryStream(bytes));
        double dec = sw.Elapsed.TotalSeconds / rounds;
        var ms = new MemoryStream();
        f.Serialize(ms, w);
        sw = Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++) { ms = new MemoryStream(bytes.Length); f.Serialize(ms, w); }
        double enc = sw.Elapsed.TotalSeconds / rounds;
        Console.WriteLine("bytes " + bytes.Length);
        Console.WriteLine("decode_MBps " + (bytes.Length / dec / 1e6).ToString("F2", System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("encode_MBps " + (ms.Length / enc / 1e6).ToString("F2", System.Globalization.CultureInfo.InvariantCulture));
        return 0;
    }
}
