using System;
using System.Linq;
using System.Reflection;

namespace Kestavo.Layout {
	// The registration attributes read as metadata, so that no attribute or type initialiser runs.
	static class Attributes {
		public static string RegisteredName (Type type)
		{
			var data = Find (type.GetCustomAttributesData (), "Kestavo.Bridging.NativeClassAttribute");
			return data == null ? null : data.ConstructorArguments [0].Value as string;
		}

		public static Type ProtocolWrapperType (Type type)
		{
			var data = Find (type.GetCustomAttributesData (), "Kestavo.Bridging.NativeProtocolAttribute");
			if (data == null)
				return null;
			var argument = data.NamedArguments.FirstOrDefault (a => a.MemberInfo.Name == "WrapperType");
			return argument.MemberInfo == null ? null : argument.TypedValue.Value as Type;
		}

		public static bool Answers (MethodBase method, string selector)
		{
			string exported = Selector (method);
			if (exported != null)
				return exported == selector;
			return method.Name == SelectorConvention.HandlerName (selector)
				&& method.GetParameters ().Length == SelectorConvention.ArgumentCount (selector);
		}

		// The selector a method answers, from its own [NativeSelector] or its property's.
		public static string Selector (MethodBase method)
		{
			var data = Find (method.GetCustomAttributesData (), "Kestavo.Bridging.NativeSelectorAttribute");
			if (data != null)
				return data.ConstructorArguments [0].Value as string;
			const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.Static | BindingFlags.DeclaredOnly;
			foreach (var property in method.DeclaringType.GetProperties (all)) {
				var export = Find (property.GetCustomAttributesData (), "Kestavo.Bridging.NativeSelectorAttribute");
				if (export == null)
					continue;
				string selector = (string) export.ConstructorArguments [0].Value;
				if (property.GetGetMethod (true) == method)
					return selector;
				if (property.GetSetMethod (true) == method)
					return "set" + char.ToUpperInvariant (selector [0]) + selector.Substring (1) + ":";
			}
			return null;
		}

		static CustomAttributeData Find (System.Collections.Generic.IList<CustomAttributeData> list, string fullName)
		{
			return list.FirstOrDefault (d => d.Constructor.DeclaringType.FullName == fullName);
		}
	}
}
