// Foundation classes that managed code wraps, registered under their Objective-C names.
using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSArray")]
	public class NSArray : NSObject {
		protected internal NSArray (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAttributedString")]
	public class NSAttributedString : NSObject {
		protected internal NSAttributedString (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSBundle")]
	public class NSBundle : NSObject {
		protected internal NSBundle (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSDate")]
	public class NSDate : NSObject {
		protected internal NSDate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSHTTPCookie")]
	public class NSHttpCookie : NSObject {
		protected internal NSHttpCookie (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSHTTPCookieStorage")]
	public class NSHttpCookieStorage : NSObject {
		protected internal NSHttpCookieStorage (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSStream")]
	public class NSStream : NSObject {
		protected internal NSStream (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSInputStream")]
	public class NSInputStream : NSStream {
		protected internal NSInputStream (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSNull")]
	public class NSNull : NSObject {
		protected internal NSNull (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSRunLoop")]
	public class NSRunLoop : NSObject {
		protected internal NSRunLoop (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURL")]
	public class NSUrl : NSObject {
		protected internal NSUrl (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLCredential")]
	public class NSUrlCredential : NSObject {
		protected internal NSUrlCredential (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLProtectionSpace")]
	public class NSUrlProtectionSpace : NSObject {
		protected internal NSUrlProtectionSpace (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAutoreleasePool")]
	public class NSAutoreleasePool : NSObject {
		protected internal NSAutoreleasePool (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSError")]
	public class NSError : NSObject {
		protected internal NSError (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSValue")]
	public class NSValue : NSObject {
		protected internal NSValue (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSNumber")]
	public class NSNumber : NSValue {
		protected internal NSNumber (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSProgress")]
	public class NSProgress : NSObject {
		protected internal NSProgress (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSException")]
	public class NSException : NSObject {
		protected internal NSException (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSUserActivity")]
	public class NSUserActivity : NSObject {
		protected internal NSUserActivity (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSData")]
	public class NSData : NSObject {
		protected internal NSData (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSMutableData")]
	public class NSMutableData : NSData {
		protected internal NSMutableData (IntPtr handle) : base (handle)
		{
		}
	}
}
